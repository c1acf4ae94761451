/*
 * Keeps a list of files untouched for the stored number of days in step with the page and its view
 * model. Signals from either one lead to a single recomputation, which publishes a result only
 * when the files or the day count differ from the last ones published. Changing the days writes to
 * the studio document; the new number comes back through those same signals.
 */
#include "app/pages/studio/studio_forgotten_state.h"

#include "app/pages/studio/studio_tool_rules.h"
#include "core/studio/file_insights.h"

#include <algorithm>
#include <cmath>

namespace kivo {

StudioForgottenState::StudioForgottenState(QObject* parent) : QObject(parent) {}

void StudioForgottenState::setPage(StudioPage* page) {
    const bool changed = page_.change(page, [this](StudioPage* state) {
        // The page's derived values follow the studio document too, so a new number of days arrives here.
        connect(state, &StudioPage::derivedChanged, this, &StudioForgottenState::follow);
        connect(state, &StudioPage::viewModelChanged, this, &StudioForgottenState::watchViewModel);
    });
    if (!changed) return;
    watchViewModel();
    Q_EMIT pageChanged();
}

void StudioForgottenState::watchViewModel() {
    watched_.change(page_ ? page_->viewModel() : nullptr, [this](KivoViewModel* model) {
        connect(model, &KivoViewModel::studioChanged, this, &StudioForgottenState::follow);
    });
    follow();
}

void StudioForgottenState::setActive(bool active) {
    if (active == active_) return;
    active_ = active;
    follow();
    Q_EMIT activeChanged();
}

double StudioForgottenState::days() const {
    return watched_ ? double(watched_->studio().forgottenDays) : 0;
}

void StudioForgottenState::follow() {
    // While inactive, the last list stays in place; activation calls this again to catch up.
    if (!active_) return;
    std::vector<FileRecord> records =
        watched_ && page_
            ? FileInsights::forgotten(page_->filtered(), watched_->studio().forgottenDays, watched_->now())
            : std::vector<FileRecord>{};
    // The day count is compared too, since 30 to 31 days may select the same files. The initial -1
    // lets the first pass publish even an empty list.
    if (records == records_ && days() == shownDays_) return;
    records_ = std::move(records);
    shownDays_ = days();
    Q_EMIT changed();
}

void StudioForgottenState::setDays(double days) {
    if (!watched_ || std::isnan(days)) return;
    // Clamping precedes rounding, so infinity becomes 3650 and 0.4 becomes 1; NaN would pass
    // through the clamp, hence the earlier test.
    const std::int64_t whole = std::llround(std::clamp(days, double(smallestDays), double(largestDays)));
    watched_->saveStudio(StudioToolRules::withForgottenDays(watched_->studio(), whole));
}

} // namespace kivo

#include "moc_studio_forgotten_state.cpp"
