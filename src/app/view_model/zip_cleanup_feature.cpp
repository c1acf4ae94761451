/*
 * Runs the automatic ZIP clean-up behind the settings page. follow() takes over each snapshot's
 * status and events and restarts a single-shot timer when the rule's id changes. The timer leads
 * to check(), which asks the engine for one pass and applies the snapshot it returns; the end of
 * that pass arms the timer again. The busy flag keeps passes from overlapping, and loop_ tells a
 * pass of the current loop from one begun under an earlier rule.
 */
#include "app/view_model/zip_cleanup_feature.h"

#include "app/view_model/action_runner.h"
#include "app/view_model/online_ai_feature.h"
#include "app/view_model/quick_move_feature.h"
#include "app/view_model/review_feature.h"
#include "app/view_model/settings_feature.h"
#include "app/view_model/snapshot_view.h"
#include "app/view_model/studio_rename_feature.h"
#include "core/base/errors.h"
#include "core/engine/zip_cleanup.h"

namespace kivo {

namespace {

const QString reviewOpen = QStringLiteral("Đang có lượt duyệt tệp. Hoàn tất hoặc bỏ lượt đó để dọn ZIP.");

} // namespace

ZipCleanupFeature::ZipCleanupFeature(ActionRunner& runner, const SnapshotView& view, OnlineAIFeature& onlineAI,
                                     SettingsFeature& settings, const ReviewFeature& review,
                                     const QuickMoveFeature& quickMove, const StudioRenameFeature& studioRename,
                                     std::chrono::milliseconds period)
    : runner_(runner), view_(view), onlineAI_(onlineAI), settings_(settings), review_(review), quickMove_(quickMove),
      studioRename_(studioRename), period_(period) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &ZipCleanupFeature::runLoopPass);
    connect(&view_, &SnapshotView::stateChanged, this, &ZipCleanupFeature::settingsChanged);
    // The list model is refilled from events_ by the signal, so code that sets the events need not
    // touch the model itself.
    connect(this, &ZipCleanupFeature::eventsChanged, this,
            [this] { recentEvents_.update(ZipCleanupChoice::recentEventRows(events_)); });
}

void ZipCleanupFeature::follow(const Snapshot& snapshot) {
    setStatus(snapshot.zipCleanupStatus);
    setEvents(snapshot.zipCleanupEvents);
    const std::optional<ZipCleanupRule>& rule = snapshot.state.settings.zipCleanupRule;
    const std::optional<Uuid> ruleID = rule ? std::optional(rule->id) : std::nullopt;
    // Only the id is compared, so a rule changed in its other fields keeps its timing. Two empty
    // ids are equal as well: without a rule before or now, nothing is touched.
    if (ruleID == loopRuleID_) {
        return;
    }
    timer_.stop();
    // A pass still under way belongs to the old loop and schedules nothing when it ends.
    ++loop_;
    loopRuleID_ = ruleID;
    if (!ruleID || !runner_.engineRunning()) {
        return;
    }
    // The first pass runs at once, but after the action whose snapshot brought the rule has finished:
    // it would find that action still busy otherwise.
    timer_.start(0);
}

void ZipCleanupFeature::runLoopPass() {
    // The loop number is captured when the pass begins. If it was 3 and follow() has since made it
    // 4, the timer belongs to the new loop and is left alone. A pass that check() skips also ends
    // here, so the next try comes a whole period later.
    check().then(this, [this, loop = loop_] {
        if (loop == loop_) {
            timer_.start(period_);
        }
    });
}

QFuture<void> ZipCleanupFeature::check() {
    EngineApi* engine = runner_.engine();
    if (busy_ || runner_.busy() || onlineAI_.busy() || !hasRule() || !engine) {
        return QtFuture::makeReadyFuture();
    }
    // Moving archives to the Trash under a review could take a file the review is about.
    if (review_.isOpen() || quickMove_.plan() || studioRename_.plan()) {
        setStatus(reviewOpen);
        return QtFuture::makeReadyFuture();
    }
    // Set before the engine is called, so that a second check() returns early until the reply has
    // been handled.
    setBusy(true);
    return engine->call<&ZipCleanup::checkAutomaticZipCleanup>().then(this, [this](const EngineReply<Snapshot>& reply) {
        if (reply.ok()) {
            reportingFailure([&] { runner_.applyKeepingIssues(*reply.value); },
                             [this](const QString& text) { setStatus(ZipCleanup::passFailed(text)); });
        } else {
            setStatus(ZipCleanup::passFailed(reply.error));
        }
        // Cleared last, on success and on error alike; the snapshot is applied while further
        // passes are still held off.
        setBusy(false);
    });
}

bool ZipCleanupFeature::hasRule() const {
    return view_.state().settings.zipCleanupRule.has_value();
}

QList<ZipCleanupChoice::PickerEntry> ZipCleanupFeature::folderEntries() const {
    return ZipCleanupChoice::pickerEntries(view_.state().grants);
}

QString ZipCleanupFeature::choice(const QString& selectedId) const {
    const AppState& state = view_.state();
    const std::optional<Uuid> folder =
        ZipCleanupChoice::choice(state.grants, state.settings.zipCleanupRule, parseUuid(selectedId));
    return folder ? uuidText(*folder) : QString();
}

void ZipCleanupFeature::setEnabled(bool on, const QString& choiceId) {
    const AppState& state = view_.state();
    // Works on a copy, so the view's state is unchanged here. The fresh id is what lets follow()
    // see a new rule and restart its loop.
    if (auto settings = ZipCleanupChoice::withRule(state.settings, on, parseUuid(choiceId), newUuid(), view_.now())) {
        settings_.save(std::move(*settings));
    }
}

} // namespace kivo

#include "moc_zip_cleanup_feature.cpp"
