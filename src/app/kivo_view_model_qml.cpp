/*
 * Connects the view model to QML: published state and files become rows of two list models, while
 * page names, card ids and the dry-run switch coming from the views are turned into calls of the
 * ordinary setters.
 */
#include "app/kivo_view_model.h"

namespace kivo {

// The lists are filled only by these signals, so anything published before this runs stays out of
// them until the next change.
void KivoViewModel::followWithViewLists() {
    connect(this, &KivoViewModel::stateChanged, this, [this] {
        QList<QVariantMap> rows;
        for (const Project& project : state_.projects) {
            rows.append(ViewRows::project(project));
        }
        projectList_.update(rows);
    });
    connect(this, &KivoViewModel::filesChanged, this, [this] {
        QList<QVariantMap> rows;
        rows.reserve(files_.size());
        for (const Classification& file : files_) {
            rows.append(ViewRows::file(file));
        }
        fileList_.update(rows);
    });
}

QString KivoViewModel::pageName() const {
    return json::rawValue(page_);
}

// A name that matches no page leaves the current page as it is.
void KivoViewModel::setPageName(const QString& name) {
    if (const auto page = json::fromRawValue<Page>(name)) {
        setPage(*page);
    }
}

QVariant KivoViewModel::feedback() const {
    return actionFeedback_ ? QVariant::fromValue(*actionFeedback_) : QVariant();
}

// The id is compared because a newer record may have replaced the one whose card just ended;
// clearing without the check would drop the new card.
void KivoViewModel::finishFeedback(const QString& id) {
    if (actionFeedback_ && uuidText(actionFeedback_->id) == id) {
        setActionFeedback(std::nullopt);
    }
}

void KivoViewModel::setDryRun(bool on) {
    Settings settings = state_.settings;
    settings.dryRun = on;
    saveSettings(std::move(settings));
}

} // namespace kivo
