#pragma once

// The automatic ZIP clean-up as the settings page shows it (`viewModel.zipCleanup`): the folder picker's
// entries and choice, the switch, "Kiểm tra ngay", the last status and the archives cleaned up lately;
// and the loop that checks the rule's folder once per period while a rule is stored. It reads the
// settings, the engine and whether a review is open from the view model it belongs to, which also
// hands it what each snapshot says of the clean-up.

#include "app/view_model/keyed_list_model.h"
#include "app/view_model/notice.h"
#include "app/view_model/published_property.h"
#include "app/view_model/zip_cleanup_choice.h"
#include "core/base/uuid.h"
#include "core/engine/snapshot.h"

#include <QFuture>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

namespace kivo {

class ActionRunner;
class SnapshotView;
class OnlineAIFeature;
class SettingsFeature;
class ReviewFeature;
class QuickMoveFeature;
class StudioRenameFeature;

class ZipCleanupFeature : public QObject {
    Q_OBJECT

    KIVO_NOTICE(status, setStatus);
    KIVO_PUBLISHED(std::vector<ZipCleanupEvent>, events, setEvents);
    // A pass is under way; it runs beside the view model's actions.
    KIVO_PUBLISHED(bool, busy, setBusy);
    // Whether a rule is stored, and the folders the picker offers (ZipCleanupChoice::pickerEntries).
    Q_PROPERTY(bool hasRule READ hasRule NOTIFY settingsChanged)
    Q_PROPERTY(QList<kivo::ZipCleanupChoice::PickerEntry> folderEntries READ folderEntries NOTIFY settingsChanged)
    // How many clean-ups the ledger keeps, and the latest ten of them (ZipCleanupChoice::recentEventRows).
    Q_PROPERTY(int eventCount READ eventCount NOTIFY eventsChanged)
    Q_PROPERTY(kivo::KeyedListModel* recentEvents READ recentEvents CONSTANT)

public:
    // A pass waits for `onlineAI`'s work and for every review (the plan sheet's, the tray's, the
    // studio's inline plan) to end; a change of rule is saved through `settings`.
    ZipCleanupFeature(ActionRunner& runner, const SnapshotView& view, OnlineAIFeature& onlineAI,
                      SettingsFeature& settings, const ReviewFeature& review, const QuickMoveFeature& quickMove,
                      const StudioRenameFeature& studioRename, std::chrono::milliseconds period);

    // Takes the status and the ledger of a snapshot, and follows the rule of its settings: a new rule
    // (or one switched off and on again, which gets a new id) restarts the loop, the same rule leaves
    // its timing alone, no rule stops it.
    void follow(const Snapshot& snapshot);
    // One pass now, unless one runs already, the view model is busy, there is no rule or no engine;
    // while a review is open it only says why it waits.
    QFuture<void> check();

    bool hasRule() const;
    QList<ZipCleanupChoice::PickerEntry> folderEntries() const;
    int eventCount() const { return int(events_.size()); }
    KeyedListModel* recentEvents() { return &recentEvents_; }

    // The folder the clean-up works with (ZipCleanupChoice::choice) for the user's pick, both as id
    // texts, empty for none; a pick that is no id counts as none.
    Q_INVOKABLE QString choice(const QString& selectedId) const;
    // The switch: a copy of the settings with the rule made or removed (ZipCleanupChoice::withRule over
    // the folder `choiceId`), handed to the view model's settings feature to save. Switched on without a folder
    // nothing is saved.
    Q_INVOKABLE void setEnabled(bool on, const QString& choiceId);
    // "Kiểm tra ngay".
    Q_INVOKABLE void checkNow() { check(); }

    Q_SIGNAL void settingsChanged();

private:
    // One pass, then the wait for the next, which starts only when the pass has ended.
    void runLoopPass();

    ActionRunner& runner_;
    const SnapshotView& view_;
    OnlineAIFeature& onlineAI_;
    SettingsFeature& settings_;
    const ReviewFeature& review_;
    const QuickMoveFeature& quickMove_;
    const StudioRenameFeature& studioRename_;
    std::chrono::milliseconds period_;
    KeyedListModel recentEvents_{ZipCleanupChoice::eventRoles, this};
    std::optional<Uuid> loopRuleID_;
    QTimer timer_;
    // Moves on whenever the loop restarts or stops: a pass of an older loop schedules nothing.
    std::uint64_t loop_ = 0;
};

} // namespace kivo
