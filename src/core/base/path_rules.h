#pragma once

#include "core/base/file_path.h"

#include <QString>

// The pure rules about names and paths that every layer applies. Classification and the file
// operations both use them, so they live below both; the check that reads the disk for links
// stands beside them (core/base/path_safety.h), since the scanner applies it as well.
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
bool isIgnoredSystemFile(QStringView name);

} // namespace kivo::PathSafety
