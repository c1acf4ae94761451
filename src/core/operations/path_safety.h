#pragma once

#include "core/base/file_path.h"

#include <QString>

namespace kivo::PathSafety {

// The collision key of a path: NFC, lower-cased. Two paths that differ only in letter case or
// Unicode composition collide (the file systems users keep their work on often fold both).
QString key(const FilePath& path);

// Whether `path` is `root` or lies below it, by whole components, case-sensitively under canonical
// equivalence (a precomposed and a decomposed letter are the same).
bool contains(const FilePath& path, const FilePath& root);

// Whether a file of this name may be created: not empty, not "." or "..", no "/", ":" or NUL, and
// under 256 bytes of UTF-8.
bool validName(const QString& name);

// Operating-system litter that is never offered for sorting (.DS_Store, Icon\r, Thumbs.db, desktop.ini).
bool isIgnoredSystemFile(const QString& name);

// Throws KivoError naming the first symbolic link met on the way from "/" to `path`, the last
// component included. Components that cannot be read (not created yet) pass: later steps report them.
void noSymbolicComponents(const FilePath& path);

} // namespace kivo::PathSafety
