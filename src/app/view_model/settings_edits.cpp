/*
 * Edits settings received by value, so an object the caller passes as an lvalue stays unchanged.
 */
#include "app/view_model/settings_edits.h"

namespace kivo::SettingsEdits {

Settings withFlag(Settings settings, bool Settings::*field, bool on) {
    settings.*field = on;
    return settings;
}

Settings withOptionalFlag(Settings settings, std::optional<bool> Settings::*field, bool on) {
    // Assigning false still engages the optional, so off differs from unset.
    settings.*field = on;
    return settings;
}

Settings withThreshold(Settings settings, bool ready, std::int64_t value) {
    (ready ? settings.thresholds.ready : settings.thresholds.probably) = value;
    return settings;
}

} // namespace kivo::SettingsEdits
