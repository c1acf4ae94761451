// The anchor of the core tests' shared precompiled header: a target needs one source to compile it.
