#pragma once

#include "core/base/path_rules.h"

namespace kivo::PathSafety {

// Throws KivoError naming the first symbolic link met on the way from "/" to `path`, the last
// component included. Components that cannot be read (not created yet) pass: later steps report them.
void noSymbolicComponents(const FilePath& path);

// The text of that refusal for a link at `link`, the path up to and with the link.
QString linkRefusal(const QString& link);

} // namespace kivo::PathSafety
