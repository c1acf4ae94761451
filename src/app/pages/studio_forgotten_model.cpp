/*
 * Keeps the list of a project's forgotten files in step with the page and the studio document.
 * Signals from the page and from its view model both lead to follow, which filters the page's
 * files by the stored number of days and announces a change when the list or the number differs.
 * While the model is inactive follow does nothing, so the list stays as it was until setActive
 * turns it on again.
 */
#include "app/pages/studio_forgotten_model.h"

#include "app/pages/studio_tool_rules.h"
#include "core/studio/file_insights.h"

#include <algorithm>
#include <cmath>

namespace kivo {

StudioForgottenModel::StudioForgottenModel(QObject* parent) : QObject(parent) {}

void StudioForgottenModel::setPageState(StudioPageState* page) {
    if (page == page_) return;
    if (page_) disconnect(page_, nullptr, this, nullptr);
    page_ = page;
    if (page_) {
        // The page's derived values follow the studio document too, so a new number of days arrives here.
        connect(page_, &StudioPageState::derivedChanged, this, &StudioForgottenModel::follow);
        connect(page_, &StudioPageState::viewModelChanged, this, &StudioForgottenModel::watchViewModel);
    }
    watchViewModel();
    Q_EMIT pageStateChanged();
}

void StudioForgottenModel::watchViewModel() {
    // Drops the old connection first, so a view model met again is not connected twice.
    if (watched_) disconnect(watched_, nullptr, this, nullptr);
    watched_ = page_ ? page_->viewModel() : nullptr;
    if (watched_) connect(watched_, &KivoViewModel::studioChanged, this, &StudioForgottenModel::follow);
    follow();
}

void StudioForgottenModel::setActive(bool active) {
    if (active == active_) return;
    active_ = active;
    follow();
    Q_EMIT activeChanged();
}

double StudioForgottenModel::days() const {
    return watched_ ? double(watched_->studio().forgottenDays) : 0;
}

void StudioForgottenModel::follow() {
    if (!active_) return;
    std::vector<FileRecord> records =
        watched_ && page_
            ? FileInsights::forgotten(page_->filtered(), watched_->studio().forgottenDays, watched_->now())
            : std::vector<FileRecord>{};
    // The days are compared too, since another number may leave the same files.
    if (records == records_ && days() == shownDays_) return;
    records_ = std::move(records);
    shownDays_ = days();
    Q_EMIT changed();
}

QVariantList StudioForgottenModel::recordList() const {
    QVariantList list;
    list.reserve(qsizetype(records_.size()));
    for (const FileRecord& record : records_) list.append(QVariant::fromValue(record));
    return list;
}

void StudioForgottenModel::setDays(double days) {
    if (!watched_ || std::isnan(days)) return;
    // Clamped before rounding, so llround gets a number within the allowed days.
    const std::int64_t whole = std::llround(std::clamp(days, double(smallestDays), double(largestDays)));
    watched_->saveStudio(StudioToolRules::withForgottenDays(watched_->studio(), whole));
}

} // namespace kivo
