#pragma once

// The settings and the folders Kivo may use (`viewModel.settings`): the granted folders and the
// panel that adds or replaces one, the settings page's switches and steppers, the personal choices
// and the first-run sheet's, and the learned data with its undo and reset. Every change is a
// view-model action on a copy of the settings as the view model holds them; the engine decides
// whether it may be stored. The settings that many pages read (dryRun, debug, the onboarding,
// the sub-job switch) stay readable on the view model itself.

#include "app/view_model/keyed_list_model.h"
#include "app/view_model/personal_choices.h"
#include "core/base/uuid.h"
#include "core/models/project.h"
#include "core/models/settings.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <optional>

namespace kivo {

class ActionRunner;
class SnapshotView;

class SettingsFeature : public QObject {
    Q_OBJECT

    // The confidence steppers' values.
    Q_PROPERTY(int readyThreshold READ readyThreshold NOTIFY changed)
    Q_PROPERTY(int probablyThreshold READ probablyThreshold NOTIFY changed)
    // The granted folders as rows of ViewRows::grant, in stored order.
    Q_PROPERTY(bool hasGrants READ hasGrants NOTIFY changed)
    Q_PROPERTY(kivo::KeyedListModel* grantList READ grantList CONSTANT)
    // The learned data: how much there is, each association's line (ViewRows::association, in stored
    // order) and the decisions offered to undo (ViewRows::decision, LearnedChoices::recentDecisions).
    Q_PROPERTY(int feedbackCount READ feedbackCount NOTIFY changed)
    Q_PROPERTY(int associationCount READ associationCount NOTIFY changed)
    Q_PROPERTY(kivo::KeyedListModel* associationRows READ associationRows CONSTANT)
    Q_PROPERTY(kivo::KeyedListModel* recentDecisions READ recentDecisions CONSTANT)

public:
    SettingsFeature(ActionRunner& runner, const SnapshotView& view);

    int readyThreshold() const;
    int probablyThreshold() const;
    bool hasGrants() const;
    KeyedListModel* grantList() { return &grantList_; }
    int feedbackCount() const;
    int associationCount() const;
    KeyedListModel* associationRows() { return &associationRows_; }
    KeyedListModel* recentDecisions() { return &recentDecisions_; }
    // The view model's state changed: everything above may have.
    Q_SIGNAL void changed();

    // Actions: each does nothing while another runs or without an engine; an engine error goes to the
    // main window's alert.
    void save(Settings settings);
    // Shows the folder panel for `role`, opened where the grant being replaced is now, and grants the
    // chosen folder.
    void chooseFolder(FolderGrant::Role role, std::optional<Uuid> replacing);
    void removeGrant(Uuid grantID);
    Q_INVOKABLE void resetLearning();
    void reverseFeedback(Uuid feedbackID);
    Q_INVOKABLE void restoreIgnored();

    // The settings page's switches and steppers, a setter for each setting: each saves a copy of the
    // settings as they are now with its one field changed (SettingsEdits). Nothing is checked here:
    // the engine refuses thresholds that do not fit.
    Q_INVOKABLE void setDryRun(bool on);
    Q_INVOKABLE void setDebug(bool on);
    // From then on the sub-job switch holds a value, even where it only showed its default before.
    Q_INVOKABLE void setGroupBySubjob(bool on);
    Q_INVOKABLE void setThreshold(bool ready, int value);
    // removeGrant and reverseFeedback for views, by the id as text; a text that is no id does nothing.
    Q_INVOKABLE void removeGrantById(const QString& id);
    Q_INVOKABLE void reverseFeedbackById(const QString& id);
    // chooseFolder for views: the role's raw value ("watch", "projectHome") and the id of the grant
    // to replace, empty to add one. A text that names no role or no id does nothing.
    Q_INVOKABLE void chooseFolderFor(const QString& role, const QString& replacingId);
    // PersonalChoices::load of the current settings, a record of displayName, preset (the raw value,
    // empty for none) and detail.
    Q_INVOKABLE kivo::PersonalChoices::Choices personalChoices() const;
    // Saves the first-run sheet's choices as PersonalChoices::finishOnboarding does (a preset text
    // that names no preset counts as none). A refused detail goes to the alert and nothing is saved:
    // false. Otherwise the settings are handed to save: true.
    Q_INVOKABLE bool finishOnboarding(const QString& displayName, const QString& preset, const QString& detail,
                                      bool apply);
    // The personal settings' save: PersonalChoices::apply on a copy of the current settings, handed
    // to save. A refused detail answers its text and saves nothing; the alert is left alone, as the
    // settings show the refusal themselves. Answers an empty text otherwise.
    Q_INVOKABLE QString savePersonalChoices(const QString& displayName, const QString& preset, const QString& detail);

private:
    void updateLists();

    ActionRunner& runner_;
    const SnapshotView& view_;
    KeyedListModel grantList_;
    KeyedListModel associationRows_;
    KeyedListModel recentDecisions_;
};

} // namespace kivo
