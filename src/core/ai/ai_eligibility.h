#pragma once

#include "core/ai/ai_configuration.h"
#include "core/ai/ai_state.h"
#include "core/base/file_path.h"
#include "core/base/instant.h"
#include "core/models/file_record.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// Which files may go to the hosted model. Everything here works on the scanned record alone: no
// file is read.
namespace kivo::AIEligibility {

// The largest files a preview is made of, inclusive: a design file's preview is its rendered
// thumbnail, a raster image is decoded whole.
inline constexpr std::uint64_t largestDesignFile = 2'147'483'648;
inline constexpr std::uint64_t largestRasterImage = 52'428'800;

// The automatic mode's window, in seconds of age, both ends inclusive: a file still being written is
// left alone, and one untouched for a week is not new work.
inline constexpr double youngestAutomaticAge = 30;
inline constexpr double oldestAutomaticAge = 604'800;

// The text under which a folder is listed in `AIConfiguration::allowedFolders`: its standardised
// absolute path (no ".", "..", or trailing "/"). The allow test, the engine's check of the settings
// and the settings section all derive it here, so they never disagree about a path; none for a
// relative path, which names no folder.
std::optional<QString> folderKey(const QString& path);

// Whether the file lies inside an approved folder that the settings list, by exact key. A listed path
// that is no longer an approved folder allows nothing. The switches are `AIConfiguration::ready`'s.
bool allowed(const FileRecord& file, const AIConfiguration& configuration, const std::vector<FilePath>& approvedRoots);

// Whether a preview can be made from the file's type and size.
bool previewSupported(const FileRecord& file);

// Whether the automatic mode may pick the file up at `now`: within the age window, previewable, and
// not a version any record already holds, so each saved version is offered once.
bool automatic(const FileRecord& file, const AIState& state, Instant now);

} // namespace kivo::AIEligibility
