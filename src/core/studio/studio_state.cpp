/*
 * Checks the studio document's limits and looks up the category a project's rules give an
 * extension.
 */
#include "core/studio/studio_state.h"

namespace kivo {

bool ImageRequirements::valid() const {
    return minimumWidth >= 0 && minimumWidth <= largestMinimum && minimumHeight >= 0 &&
           minimumHeight <= largestMinimum && maximumMegabytes >= 1 && maximumMegabytes <= largestMegabytes;
}

bool StudioState::valid() const {
    return schemaVersion == 1 && forgottenDays >= 1 && forgottenDays <= 3650 && imageRequirements.valid();
}

Category StudioState::category(const QString& extension, const Uuid& project, Category fallback) const {
    const auto rules = categoryRules.find(uuidText(project));
    if (rules == categoryRules.end()) {
        return fallback;
    }
    // The keys are lower case, so "PSD" finds the rule stored under "psd"; an extension without a
    // rule in this project still gets the fallback.
    const auto rule = rules->second.find(extension.toLower());
    return rule == rules->second.end() ? fallback : rule->second;
}

} // namespace kivo
