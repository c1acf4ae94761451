#pragma once

#include "core/base/uuid.h"
#include "core/engine/folder_chooser.h"
#include "core/models/project.h"

#include <optional>

// The two ways the user grants a folder. Each shows the chooser and turns the chosen folder into a
// grant holding its access record; cancelling returns none and changes nothing.
namespace kivo::FolderAccessManager {

// A watched folder or a project home. With `replacing`, the grant keeps that id, so the engine
// replaces the old grant instead of adding a second one. The panel opens in `openIn` (none: the
// user's home folder). Throws when the chosen path runs through a symbolic link or its record cannot
// be made.
std::optional<FolderGrant> choose(FolderChooser& chooser, FolderGrant::Role role,
                                  std::optional<Uuid> replacing = std::nullopt,
                                  std::optional<FilePath> openIn = std::nullopt);

// The folder that receives a handoff archive: always a new id and the project-home role.
std::optional<FolderGrant> chooseExport(FolderChooser& chooser);

} // namespace kivo::FolderAccessManager
