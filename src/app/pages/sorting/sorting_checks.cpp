/*
 * Builds the title from the page's live issue count and hands the settings request to a stored
 * callback.
 */
#include "app/pages/sorting/sorting_checks.h"

#include <utility>

namespace kivo {

SortingChecks::SortingChecks(const SortingDerived& derived, std::function<void()> openSettings, QObject* parent)
    : QObject(parent), derived_(derived), openSettings_(std::move(openSettings)) {}

QString SortingChecks::title() const {
    return SortingRules::checksTitle(derived_.issues);
}

void SortingChecks::openSettings() {
    // An empty callback would throw std::bad_function_call here.
    openSettings_();
}

} // namespace kivo

#include "moc_sorting_checks.cpp"
