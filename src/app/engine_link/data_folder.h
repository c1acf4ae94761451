#pragma once

#include "core/base/file_path.h"

namespace kivo {

// "Kivo" inside the user's data folder (~/.local/share, or $XDG_DATA_HOME). The user's data folder is
// created when missing; "Kivo" itself is left to the engine, which creates and locks it. Throws when
// the user's data folder cannot be found or created.
FilePath defaultDataFolder();

} // namespace kivo
