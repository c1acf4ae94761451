#include "app/view_model/settings_feature.h"

#include "app/view_model/kivo_view_model.h"
#include "app/view_model/learned_choices.h"
#include "app/view_model/personal_choices.h"
#include "app/view_model/settings_edits.h"
#include "app/view_model/shown_number.h"
#include "app/view_model/view_rows.h"
#include "core/base/json_layout.h"
#include "core/engine/folder_access_manager.h"

#include <algorithm>

namespace kivo {

SettingsFeature::SettingsFeature(KivoViewModel& owner)
    : QObject(&owner), owner_(owner), grantList_(ViewRows::grantRoles, this),
      associationRows_(ViewRows::associationRoles, this), recentDecisions_(ViewRows::decisionRoles, this) {
    connect(&owner_, &KivoViewModel::stateChanged, this, &SettingsFeature::updateLists);
    connect(&owner_, &KivoViewModel::stateChanged, this, &SettingsFeature::changed);
}

void SettingsFeature::updateLists() {
    const AppState& state = owner_.state();
    QList<QVariantMap> grantRows;
    for (const FolderGrant& grant : state.grants) {
        grantRows.append(ViewRows::grant(grant));
    }
    grantList_.update(grantRows);
    QList<QVariantMap> associationRows;
    for (const Association& association : state.learning.associations) {
        const std::optional<Project> project = owner_.project(association.projectID);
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

int SettingsFeature::readyThreshold() const {
    return shownNumber(owner_.state().settings.thresholds.ready);
}

int SettingsFeature::probablyThreshold() const {
    return shownNumber(owner_.state().settings.thresholds.probably);
}

bool SettingsFeature::hasGrants() const {
    return !owner_.state().grants.empty();
}

int SettingsFeature::feedbackCount() const {
    return int(owner_.state().learning.feedback.size());
}

int SettingsFeature::associationCount() const {
    return int(owner_.state().learning.associations.size());
}

void SettingsFeature::save(Settings settings) {
    owner_.perform([settings = std::move(settings)](EngineApi& engine) {
        return engine.call<&Folders::updateSettings>(settings);
    });
}

void SettingsFeature::chooseFolder(FolderGrant::Role role, std::optional<Uuid> replacing) {
    if (owner_.busy()) {
        return;
    }
    // Choosing a grant's folder again starts where that grant is now.
    std::optional<FilePath> openIn;
    if (replacing) {
        const std::vector<FolderGrant>& grants = owner_.state().grants;
        const auto replaced = std::find_if(grants.begin(), grants.end(),
                                           [&](const FolderGrant& grant) { return grant.id == *replacing; });
        if (replaced != grants.end()) {
            openIn = FilePath::fromPath(replaced->displayPath);
        }
    }
    const std::optional<FolderGrant> grant = owner_.grantFromPanel(
        [&](FolderChooser& chooser) { return FolderAccessManager::choose(chooser, role, replacing, openIn); });
    // Without an engine the chosen folder has nowhere to go; that start-up failure is already shown.
    if (grant) {
        owner_.perform([grant = *grant](EngineApi& engine) { return engine.call<&Folders::addGrant>(grant); });
    }
}

void SettingsFeature::removeGrant(Uuid grantID) {
    owner_.perform([grantID](EngineApi& engine) { return engine.call<&Folders::removeGrant>(grantID); });
}

void SettingsFeature::resetLearning() {
    owner_.perform([](EngineApi& engine) { return engine.call<&Projects::resetLearning>(); });
}

void SettingsFeature::reverseFeedback(Uuid feedbackID) {
    owner_.perform([feedbackID](EngineApi& engine) { return engine.call<&Projects::reverseFeedback>(feedbackID); });
}

void SettingsFeature::restoreIgnored() {
    owner_.perform([](EngineApi& engine) { return engine.call<&Projects::restoreIgnored>(); });
}

void SettingsFeature::setSetting(const QString& name, bool on) {
    bool Settings::*field = name == QLatin1String("dryRun")  ? &Settings::dryRun
                            : name == QLatin1String("debug") ? &Settings::debug
                                                             : nullptr;
    if (field) {
        save(SettingsEdits::withFlag(owner_.state().settings, field, on));
    }
}

void SettingsFeature::setOptionalSetting(const QString& name, bool on) {
    if (name == QLatin1String("groupBySubjob")) {
        save(SettingsEdits::withOptionalFlag(owner_.state().settings, &Settings::groupBySubjob, on));
    }
}

void SettingsFeature::setThreshold(bool ready, int value) {
    save(SettingsEdits::withThreshold(owner_.state().settings, ready, value));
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
    return PersonalChoices::load(owner_.state().settings);
}

bool SettingsFeature::finishOnboarding(const QString& displayName, const QString& preset, const QString& detail,
                                       bool apply) {
    PersonalChoices::Outcome outcome = PersonalChoices::finishOnboarding(
        owner_.state().settings, displayName, json::fromRawValue<UsagePreset>(preset), detail, apply);
    if (const QString* refusal = std::get_if<QString>(&outcome)) {
        owner_.setError(*refusal);
        return false;
    }
    save(std::get<Settings>(std::move(outcome)));
    return true;
}

QString SettingsFeature::savePersonalChoices(const QString& displayName, const QString& preset, const QString& detail) {
    PersonalChoices::Outcome outcome =
        PersonalChoices::apply(owner_.state().settings, displayName, json::fromRawValue<UsagePreset>(preset), detail);
    if (const QString* refusal = std::get_if<QString>(&outcome)) {
        return *refusal;
    }
    save(std::get<Settings>(std::move(outcome)));
    return QString();
}

} // namespace kivo

#include "moc_settings_feature.cpp"
