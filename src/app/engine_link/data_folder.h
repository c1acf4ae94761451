#pragma once

#include "core/ai/ai_key_store.h"
#include "core/base/file_path.h"

#include <memory>
#include <optional>

namespace kivo {

// "Kivo" inside the user's data folder (~/.local/share, or $XDG_DATA_HOME). The user's data folder is
// created when missing; "Kivo" itself is left to the engine, which creates and locks it. Throws when
// the user's data folder cannot be found or created.
FilePath defaultDataFolder();
// Where defaultDataFolder() lies, without making anything; none when there is no home to put it in.
std::optional<FilePath> dataFolderLocation();

// The key for online AI as the program keeps it: in `keyring`, reached only as the note beside the
// data in defaultDataFolder() allows (RememberedAIKeyStore); a key of a version that kept no note is
// looked for when that version left online-AI settings there.
std::shared_ptr<AIKeyStore> notedAIKeys(std::shared_ptr<AIKeyStore> keyring);

} // namespace kivo
