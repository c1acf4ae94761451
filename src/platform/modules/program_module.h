#pragma once

namespace kivo {

// The parts of the program that need large libraries (Poppler and libheif for the pictures of
// documents, Tesseract for the text on pictures) are modules of the program's own, opened the first
// time one of their pictures or texts is asked for. Linked into the program, those libraries and
// theirs (over forty) were loaded and relocated at every start, before the first window, for work
// most sessions never do.
//
// A module lies in the program's module folder: beside the installed program (its library folder's
// kivo/), or, for a program of the build tree, the build tree's modules/. Only a program that lies in
// the build tree looks there: the build tree is then as much the user's own as the program is.
//
// The answer is the address of `symbol` in the module `name` (the file name without ".so"), or null
// when the module is not there or does not have it. A module opened stays open until the process
// ends; any thread may ask.
void* programModuleSymbol(const char* name, const char* symbol);

} // namespace kivo
