/*
 * Turns the current AppState into numbers and list rows for the settings page, and turns the
 * page's edits into engine calls. Reads go through view_, whose stateChanged signal refills the
 * three list models and is then passed on as changed. Edits of a setting go the other way: a
 * complete Settings value is built from the state held at that moment and given to save, which
 * hands runner_ a callable for the engine. Methods that take an id or a role as text parse it
 * first and forward to their typed counterparts only when it parses.
 */
#include "app/view_model/settings_feature.h"

#include "app/view_model/action_runner.h"
#include "app/view_model/learned_choices.h"
#include "app/view_model/personal_choices.h"
#include "app/view_model/settings_edits.h"
#include "app/view_model/shown_number.h"
#include "app/view_model/snapshot_view.h"
#include "app/view_model/view_rows.h"
#include "core/base/json_layout.h"
#include "core/engine/folder_access_manager.h"

#include <algorithm>

namespace kivo {

SettingsFeature::SettingsFeature(ActionRunner& runner, const SnapshotView& view)
    : runner_(runner), view_(view), grantList_(ViewRows::grantRoles, this),
      associationRows_(ViewRows::associationRoles, this), recentDecisions_(ViewRows::decisionRoles, this) {
    // Qt runs the slots of a signal in the order they were connected, so the lists are refilled
    // before changed goes out. With the two connections swapped, a handler of changed would still
    // find the previous rows in the models.
    connect(&view_, &SnapshotView::stateChanged, this, &SettingsFeature::updateLists);
    connect(&view_, &SnapshotView::stateChanged, this, &SettingsFeature::changed);
}

// Builds the rows of all three lists anew from the current state and gives each model its complete
// list. An empty source also reaches update, as an empty list, so that rows of removed entries do
// not stay behind.
void SettingsFeature::updateLists() {
    const AppState& state = view_.state();
    QList<QVariantMap> grantRows;
    for (const FolderGrant& grant : state.grants) {
        grantRows.append(ViewRows::grant(grant));
    }
    grantList_.update(grantRows);
    QList<QVariantMap> associationRows;
    for (const Association& association : state.learning.associations) {
        // The project may be missing from the state. The association still gets its row, with
        // nullopt in place of the name, so one row is appended for each stored association.
        const std::optional<Project> project = view_.project(association.projectID);
        associationRows.append(
            ViewRows::association(association, project ? std::optional(project->name) : std::nullopt));
    }
    associationRows_.update(associationRows);
    QList<QVariantMap> decisionRows;
    for (const Feedback& decision : LearnedChoices::recentDecisions(state.learning.feedback)) {
        decisionRows.append(ViewRows::decision(decision));
    }
    recentDecisions_.update(decisionRows);
}

// Only the number shown is clamped, the stored 64-bit value stays as it is: 5000000000 reads as
// 2147483647 here.
int SettingsFeature::readyThreshold() const {
    return shownNumber(view_.state().settings.thresholds.ready);
}

int SettingsFeature::probablyThreshold() const {
    return shownNumber(view_.state().settings.thresholds.probably);
}

bool SettingsFeature::hasGrants() const {
    return !view_.state().grants.empty();
}

// Counts all the stored feedback, while the recentDecisions_ rows hold just what
// LearnedChoices::recentDecisions picks from it, so the two numbers can differ.
int SettingsFeature::feedbackCount() const {
    return int(view_.state().learning.feedback.size());
}

int SettingsFeature::associationCount() const {
    return int(view_.state().learning.associations.size());
}

// The callable owns its Settings, moved into the capture, and so does not depend on the view's
// state staying unchanged until it runs. It carries the whole record, not just the edited field.
void SettingsFeature::save(Settings settings) {
    runner_.perform([settings = std::move(settings)](EngineApi& engine) {
        return engine.call<&Folders::updateSettings>(settings);
    });
}

void SettingsFeature::chooseFolder(FolderGrant::Role role, std::optional<Uuid> replacing) {
    // Checked before the panel opens: an action does nothing while another runs, so a folder
    // picked then would be lost.
    if (runner_.busy()) {
        return;
    }
    // Choosing a grant's folder again starts where that grant is now.
    std::optional<FilePath> openIn;
    if (replacing) {
        const std::vector<FolderGrant>& grants = view_.state().grants;
        // An id that matches no grant leaves openIn empty, but the panel still opens and
        // `replacing` is still passed on.
        const auto replaced = std::find_if(grants.begin(), grants.end(),
                                           [&](const FolderGrant& grant) { return grant.id == *replacing; });
        if (replaced != grants.end()) {
            openIn = FilePath::fromPath(replaced->displayPath);
        }
    }
    const std::optional<FolderGrant> grant = runner_.grantFromPanel(
        [&](FolderChooser& chooser) { return FolderAccessManager::choose(chooser, role, replacing, openIn); });
    // Without an engine the chosen folder has nowhere to go; that start-up failure is already shown.
    if (grant) {
        runner_.perform([grant = *grant](EngineApi& engine) { return engine.call<&Folders::addGrant>(grant); });
    }
}

void SettingsFeature::removeGrant(Uuid grantID) {
    runner_.perform([grantID](EngineApi& engine) { return engine.call<&Folders::removeGrant>(grantID); });
}

void SettingsFeature::resetLearning() {
    runner_.perform([](EngineApi& engine) { return engine.call<&Projects::resetLearning>(); });
}

void SettingsFeature::reverseFeedback(Uuid feedbackID) {
    runner_.perform([feedbackID](EngineApi& engine) { return engine.call<&Projects::reverseFeedback>(feedbackID); });
}

void SettingsFeature::restoreIgnored() {
    runner_.perform([](EngineApi& engine) { return engine.call<&Projects::restoreIgnored>(); });
}

// The member pointer names the one field withFlag changes; the others come from the state as it is
// at this call.
void SettingsFeature::setDryRun(bool on) {
    save(SettingsEdits::withFlag(view_.state().settings, &Settings::dryRun, on));
}

void SettingsFeature::setDebug(bool on) {
    save(SettingsEdits::withFlag(view_.state().settings, &Settings::debug, on));
}

void SettingsFeature::setGroupBySubjob(bool on) {
    save(SettingsEdits::withOptionalFlag(view_.state().settings, &Settings::groupBySubjob, on));
}

void SettingsFeature::setThreshold(bool ready, int value) {
    save(SettingsEdits::withThreshold(view_.state().settings, ready, value));
}

void SettingsFeature::removeGrantById(const QString& id) {
    if (const auto grantID = parseUuid(id)) {
        removeGrant(*grantID);
    }
}

void SettingsFeature::reverseFeedbackById(const QString& id) {
    if (const auto feedbackID = parseUuid(id)) {
        reverseFeedback(*feedbackID);
    }
}

void SettingsFeature::chooseFolderFor(const QString& role, const QString& replacingId) {
    const auto chosenRole = json::fromRawValue<FolderGrant::Role>(role);
    if (!chosenRole) {
        return;
    }
    // Three cases: an empty text leaves `replacing` unset and adds a grant, a valid id replaces
    // that grant, and any other text stops here. Without that last return, an unreadable id would
    // turn a replacement into an addition.
    std::optional<Uuid> replacing;
    if (!replacingId.isEmpty()) {
        replacing = parseUuid(replacingId);
        if (!replacing) {
            return;
        }
    }
    chooseFolder(*chosenRole, replacing);
}

PersonalChoices::Choices SettingsFeature::personalChoices() const {
    return PersonalChoices::load(view_.state().settings);
}

bool SettingsFeature::finishOnboarding(const QString& displayName, const QString& preset, const QString& detail,
                                       bool apply) {
    PersonalChoices::Outcome outcome = PersonalChoices::finishOnboarding(
        view_.state().settings, displayName, json::fromRawValue<UsagePreset>(preset), detail, apply);
    // The outcome holds either a refusal text or the settings to store. The text is ruled out
    // here, before std::get takes the Settings, which would throw if the variant held the other
    // one.
    if (const QString* refusal = std::get_if<QString>(&outcome)) {
        runner_.setError(*refusal);
        return false;
    }
    save(std::get<Settings>(std::move(outcome)));
    // True means the choices were accepted and handed to save, not that the engine has stored
    // them.
    return true;
}

QString SettingsFeature::savePersonalChoices(const QString& displayName, const QString& preset, const QString& detail) {
    PersonalChoices::Outcome outcome =
        PersonalChoices::apply(view_.state().settings, displayName, json::fromRawValue<UsagePreset>(preset), detail);
    // The empty answer at the end likewise covers only this check; an error from the engine is not
    // part of the return value.
    if (const QString* refusal = std::get_if<QString>(&outcome)) {
        return *refusal;
    }
    save(std::get<Settings>(std::move(outcome)));
    return QString();
}

} // namespace kivo

#include "moc_settings_feature.cpp"
