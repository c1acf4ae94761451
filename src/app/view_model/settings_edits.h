#pragma once

#include "core/models/settings.h"

#include <cstdint>
#include <optional>

namespace kivo::SettingsEdits {

// The settings page's controls each change one field of a copy of the stored settings and hand the
// whole copy back to be saved. None of these checks, clamps or orders anything: the engine decides
// whether the result may be stored.

// `settings` with the switch at `field` (dryRun, debug) set to `on`.
Settings withFlag(Settings settings, bool Settings::*field, bool on);

// `settings` with the optional switch at `field` (groupBySubjob) holding `on`: from then on the
// value is present, even where the switch only showed its default before.
Settings withOptionalFlag(Settings settings, std::optional<bool> Settings::*field, bool on);

// `settings` with the ready threshold (`ready` true) or the needs-confirmation one set to `value`.
Settings withThreshold(Settings settings, bool ready, std::int64_t value);

} // namespace kivo::SettingsEdits
