/*
 * Turns the view model's state into forms that views can bind to: signals refresh the two lists
 * and announce the derived notice texts, absent values become empty strings or an empty QVariant,
 * and ids or section names arriving as text are checked before they change anything.
 */
#include "app/view_model/kivo_view_model.h"

#include "app/view_model/shell_choices.h"

namespace kivo {

// Each call adds its connections anew, so a second call would make every update run twice.
void KivoViewModel::followWithViewLists() {
    connect(this, &KivoViewModel::stateChanged, this, [this] {
        QList<QVariantMap> rows;
        for (const Project& project : state_.projects) {
            rows.append(ViewRows::project(project));
        }
        projectList_.update(rows);
    });
    connect(this, &KivoViewModel::filesChanged, this, [this] { fileList_.update(files_); });
    for (const auto changed : {&KivoViewModel::startupFailureChanged, &KivoViewModel::readOnlyChanged,
                               &KivoViewModel::errorChanged, &KivoViewModel::issuesChanged}) {
        connect(this, changed, this, &KivoViewModel::popoverNoticeChanged);
    }
    for (const auto changed : {&KivoViewModel::errorChanged, &KivoViewModel::issuesChanged}) {
        connect(this, changed, this, &KivoViewModel::problemTextChanged);
    }
}

QString KivoViewModel::studioSectionName() const {
    return json::rawValue(studioSection_);
}

void KivoViewModel::setStudioSectionName(const QString& name) {
    // A name that matches no section leaves the current one in place.
    if (const auto section = json::fromRawValue<StudioSection>(name)) {
        setStudioSection(*section);
    }
}

QString KivoViewModel::popoverNoticeText() const {
    // Working read-only weighs like a failed start: the popover says why before anything else.
    return ShellChoices::popoverNotice(startupFailure_ ? startupFailure_ : readOnly_, error_, issues_)
        .value_or(QString());
}

QString KivoViewModel::problemText() const {
    return ShellChoices::problemText(error_, issues_).value_or(QString());
}

QVariant KivoViewModel::feedback() const {
    return actionFeedback_ ? QVariant::fromValue(*actionFeedback_) : QVariant();
}

void KivoViewModel::finishFeedback(const QString& id) {
    // The id must match the current feedback, so a late finish for an earlier one does not clear
    // its successor.
    if (actionFeedback_ && uuidText(actionFeedback_->id) == id) {
        setActionFeedback(std::nullopt);
    }
}

// Empty text clears the choice, while text that does not parse as an id leaves it untouched.
void KivoViewModel::setStudioProjectIDText(const QString& id) {
    if (id.isEmpty()) {
        setStudioProjectID(std::nullopt);
    } else if (const auto projectID = parseUuid(id)) {
        setStudioProjectID(projectID);
    }
}

} // namespace kivo
