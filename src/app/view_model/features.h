#pragma once

// The view model's features, listed once. The list makes them in its order, each after the features
// it is given, and hands every snapshot to them in that order; it takes the UI session back and
// writes it through the features that keep part of it, and names each feature to the views (the view
// model's `CONSTANT` properties and the QML types). A new feature is a line here and its own files.

#include "app/view_model/action_runner.h"
#include "app/view_model/app_storage_feature.h"
#include "app/view_model/duplicates_feature.h"
#include "app/view_model/grouping_feature.h"
#include "app/view_model/handoff_feature.h"
#include "app/view_model/held_plan.h"
#include "app/view_model/history_feature.h"
#include "app/view_model/name_suggestions_feature.h"
#include "app/view_model/online_ai_feature.h"
#include "app/view_model/projects_feature.h"
#include "app/view_model/quick_move_feature.h"
#include "app/view_model/review_feature.h"
#include "app/view_model/settings_feature.h"
#include "app/view_model/snapshot_view.h"
#include "app/view_model/sorting_feature.h"
#include "app/view_model/studio_rename_feature.h"
#include "app/view_model/trash_feature.h"
#include "app/view_model/zip_cleanup_feature.h"
#include "core/appearance/folder_metadata.h"
#include "core/engine/file_viewer.h"
#include "core/engine/image_chooser.h"
#include "core/studio/workspace_session.h"

#include <chrono>
#include <functional>
#include <memory>

namespace kivo {

// How often the two background loops run.
struct LoopPeriods {
    std::chrono::milliseconds aiRefresh{std::chrono::seconds(60)};
    std::chrono::milliseconds zipCleanup{std::chrono::seconds(300)};
};

// What features are given besides the runner and the view: the desktop's services and the few things
// only the view model does for them.
struct FeatureServices {
    // None in design-time previews.
    std::shared_ptr<FolderMetadata> folderMetadata;
    std::shared_ptr<FileViewer> fileViewer;
    ImageChooser* imageChooser = nullptr;
    LoopPeriods loopPeriods;
    // Writes the session after a feature's part of it changed.
    std::function<void()> checkpoint;
    // Shows the overview page.
    std::function<void()> showOverview;
    // Takes the studio's whole session back with its own fields changed.
    std::function<void(WorkspaceSession)> storeWorkspace;
    // Lets go of the pictures the views hold.
    std::function<void()> forgetPreviews;
};

// X(type, name, constructor arguments): the arguments name `runner`, `view`, `services` and the
// features listed above.
#define KIVO_FEATURES(X)                                                                                               \
    X(SettingsFeature, settings, runner, view)                                                                         \
    X(ProjectsFeature, projects, runner, view, services.folderMetadata, services.fileViewer)                           \
    X(HandoffFeature, handoff, runner, view)                                                                           \
    X(TrashFeature, trash, runner)                                                                                     \
    X(ReviewFeature, review, runner, view)                                                                             \
    X(HistoryFeature, history, runner, review)                                                                         \
    X(OnlineAIFeature, onlineAI, runner, view, review, services.imageChooser, services.loopPeriods.aiRefresh)          \
    X(QuickMoveFeature, quickMove, runner, view, history, onlineAI, services.showOverview)                             \
    X(StudioRenameFeature, studioRename, runner, view, review, history, services.storeWorkspace)                       \
    X(NameSuggestionsFeature, nameSuggestions, runner, review)                                                         \
    X(GroupingFeature, grouping, runner, view)                                                                         \
    X(SortingFeature, sorting, runner, view, services.showOverview)                                                    \
    X(DuplicatesFeature, duplicates, runner)                                                                           \
    X(AppStorageFeature, appStorage, runner, onlineAI, services.forgetPreviews)                                        \
    X(ZipCleanupFeature, zipCleanup, runner, view, onlineAI, settings, review, quickMove, studioRename,                \
      services.loopPeriods.zipCleanup)

// The features that hold a checked plan (HeldPlan), each with what its check after a scan is given,
// in the order a scan checks them again: the tray, the studio's inline plan, then the plan sheet,
// whose review restored from the last session opens in place of any other. A feature that comes to
// hold a checked plan is a line here.
#define KIVO_HELD_PLANS(X) X(quickMove) X(studioRename) X(review, history)

#define KIVO_FEATURE_MEMBER(Type, name, ...) Type name{__VA_ARGS__};
#define KIVO_FEATURE_VISIT(Type, name, ...) visit(self.name);
#define KIVO_HELD_PLAN_VISIT(name, ...) visitHeldPlan(visit, name __VA_OPT__(, ) __VA_ARGS__);

class Features {
    ActionRunner& runner;
    const SnapshotView& view;
    FeatureServices services;

public:
    // Each feature becomes a child of `owner`, the object views reach it through.
    Features(ActionRunner& runner, const SnapshotView& view, FeatureServices services, QObject* owner);
    Features(const Features&) = delete;
    Features& operator=(const Features&) = delete;

    KIVO_FEATURES(KIVO_FEATURE_MEMBER);

    // Hands a snapshot to every feature that follows one, in the list's order: those that views read
    // together with the view model's state before `publish` puts that state out, the rest after it.
    void follow(const Snapshot& snapshot, const std::function<void()>& publish);
    // The session's parts, from every feature that keeps one.
    void restoreFrom(const WorkspaceSession& saved);
    void saveInto(WorkspaceSession& session) const;
    // After a scan, inside its busy time: the held plans are checked again one after another, in
    // their list's order, and the scan's action ends; an error ends it where it stands.
    void checkHeldPlans();

private:
    // The start's notice follows what its lines offer: the rest of a run waits in the tray, the studio's
    // inline plan or the plan sheet (open, running or restored) only while that place holds its plan.
    void settleNotices();

    // The session's parts are being taken back: a place not restored yet holds nothing so far.
    bool restoring_ = false;

    template <class Self, class Visit>
    static void forEach(Self& self, Visit&& visit) {
        KIVO_FEATURES(KIVO_FEATURE_VISIT);
    }
    // `visit(feature, given…)` for each held plan, in its list's order.
    template <class Visit>
    void forEachHeldPlan(Visit&& visit) {
        KIVO_HELD_PLANS(KIVO_HELD_PLAN_VISIT);
    }
    template <class Visit, class Feature, class... Given>
    requires HeldPlan<Feature, Given...>
    static void visitHeldPlan(Visit& visit, Feature& feature, Given&... given) { visit(feature, given...); }
};

#undef KIVO_FEATURE_MEMBER
#undef KIVO_FEATURE_VISIT
#undef KIVO_HELD_PLAN_VISIT

} // namespace kivo
