#pragma once

// The application's objects as views know them. They live in src/app, which knows nothing of QML;
// here they get their QML names.

#include "app/desktop/desktop_objects.h"
#include "app/pages/ai_workbench_state.h"
#include "app/pages/history_page_state.h"
#include "app/pages/plan_review_state.h"
#include "app/pages/quick_rename_editor_state.h"
#include "app/pages/rename_review_state.h"
#include "app/pages/sorting_playground_state.h"
#include "app/pages/sticker_studio/sticker_studio.h"
#include "app/pages/studio_duplicates_model.h"
#include "app/pages/studio_file_grid_model.h"
#include "app/pages/studio_file_groups_model.h"
#include "app/pages/studio_forgotten_model.h"
#include "app/pages/studio_page_state.h"
#include "app/pages/studio_subjob_groups_model.h"
#include "app/view_model/keyed_list_model.h"
#include "app/view_model/kivo_view_model.h"

#include <QObject>
#include <QQmlEngine>
#include <QtQml/qqmlregistration.h>

namespace kivo {

// Windows receive it as a required property.
struct KivoViewModelForeign {
    Q_GADGET
    QML_FOREIGN(kivo::KivoViewModel)
    QML_NAMED_ELEMENT(KivoViewModel)
    QML_UNCREATABLE("The application makes the one view model.")
};

// The sorting page makes its own and gives it the view model.
struct SortingPlaygroundStateForeign {
    Q_GADGET
    QML_FOREIGN(kivo::SortingPlaygroundState)
    QML_NAMED_ELEMENT(SortingPlaygroundState)
};

// Each rename editor makes its own and gives it the view model, the file and the project.
struct QuickRenameEditorStateForeign {
    Q_GADGET
    QML_FOREIGN(kivo::QuickRenameEditorState)
    QML_NAMED_ELEMENT(QuickRenameEditorState)
};

// The studio page makes one for each time it is shown and gives it the view model.
struct StudioPageStateForeign {
    Q_GADGET
    QML_FOREIGN(kivo::StudioPageState)
    QML_NAMED_ELEMENT(StudioPageState)
};

// The studio's online-AI tool makes one for each time it is shown and gives it the view model.
struct AIWorkbenchStateForeign {
    Q_GADGET
    QML_FOREIGN(kivo::AIWorkbenchState)
    QML_NAMED_ELEMENT(AIWorkbenchState)
};

// Each file grid and grouped list of the studio page makes its own and gives it the page's state.
struct StudioFileGridModelForeign {
    Q_GADGET
    QML_FOREIGN(kivo::StudioFileGridModel)
    QML_NAMED_ELEMENT(StudioFileGridModel)
};
struct StudioFileGroupsModelForeign {
    Q_GADGET
    QML_FOREIGN(kivo::StudioFileGroupsModel)
    QML_NAMED_ELEMENT(StudioFileGroupsModel)
};

// The duplicates, sub-job groups and forgotten files tools each make their own and give it the page's state.
struct StudioDuplicatesModelForeign {
    Q_GADGET
    QML_FOREIGN(kivo::StudioDuplicatesModel)
    QML_NAMED_ELEMENT(StudioDuplicatesModel)
};
struct StudioSubjobGroupsModelForeign {
    Q_GADGET
    QML_FOREIGN(kivo::StudioSubjobGroupsModel)
    QML_NAMED_ELEMENT(StudioSubjobGroupsModel)
};
struct StudioForgottenModelForeign {
    Q_GADGET
    QML_FOREIGN(kivo::StudioForgottenModel)
    QML_NAMED_ELEMENT(StudioForgottenModel)
};

// The history page and its rename sheet make their own and give them the view model.
struct HistoryPageStateForeign {
    Q_GADGET
    QML_FOREIGN(kivo::HistoryPageState)
    QML_NAMED_ELEMENT(HistoryPageState)
};

struct RenameReviewStateForeign {
    Q_GADGET
    QML_FOREIGN(kivo::RenameReviewState)
    QML_NAMED_ELEMENT(RenameReviewState)
};

// Each plan sheet makes its own and gives it the view model.
struct PlanReviewStateForeign {
    Q_GADGET
    QML_FOREIGN(kivo::PlanReviewState)
    QML_NAMED_ELEMENT(PlanReviewState)
};

struct ZipCleanupFeatureForeign {
    Q_GADGET
    QML_FOREIGN(kivo::ZipCleanupFeature)
    QML_NAMED_ELEMENT(ZipCleanupFeature)
    QML_UNCREATABLE("Features belong to the view model.")
};

struct AppStorageFeatureForeign {
    Q_GADGET
    QML_FOREIGN(kivo::AppStorageFeature)
    QML_NAMED_ELEMENT(AppStorageFeature)
    QML_UNCREATABLE("Features belong to the view model.")
};

struct DuplicatesFeatureForeign {
    Q_GADGET
    QML_FOREIGN(kivo::DuplicatesFeature)
    QML_NAMED_ELEMENT(DuplicatesFeature)
    QML_UNCREATABLE("Features belong to the view model.")
};

struct OnlineAIFeatureForeign {
    Q_GADGET
    QML_FOREIGN(kivo::OnlineAIFeature)
    QML_NAMED_ELEMENT(OnlineAIFeature)
    QML_UNCREATABLE("Features belong to the view model.")
};

struct SettingsFeatureForeign {
    Q_GADGET
    QML_FOREIGN(kivo::SettingsFeature)
    QML_NAMED_ELEMENT(SettingsFeature)
    QML_UNCREATABLE("Features belong to the view model.")
};

struct ProjectsFeatureForeign {
    Q_GADGET
    QML_FOREIGN(kivo::ProjectsFeature)
    QML_NAMED_ELEMENT(ProjectsFeature)
    QML_UNCREATABLE("Features belong to the view model.")
};

struct HandoffFeatureForeign {
    Q_GADGET
    QML_FOREIGN(kivo::HandoffFeature)
    QML_NAMED_ELEMENT(HandoffFeature)
    QML_UNCREATABLE("Features belong to the view model.")
};

struct NameSuggestionsFeatureForeign {
    Q_GADGET
    QML_FOREIGN(kivo::NameSuggestionsFeature)
    QML_NAMED_ELEMENT(NameSuggestionsFeature)
    QML_UNCREATABLE("Features belong to the view model.")
};

struct TrashFeatureForeign {
    Q_GADGET
    QML_FOREIGN(kivo::TrashFeature)
    QML_NAMED_ELEMENT(TrashFeature)
    QML_UNCREATABLE("Features belong to the view model.")
};

struct HistoryFeatureForeign {
    Q_GADGET
    QML_FOREIGN(kivo::HistoryFeature)
    QML_NAMED_ELEMENT(HistoryFeature)
    QML_UNCREATABLE("Features belong to the view model.")
};

struct GroupingFeatureForeign {
    Q_GADGET
    QML_FOREIGN(kivo::GroupingFeature)
    QML_NAMED_ELEMENT(GroupingFeature)
    QML_UNCREATABLE("Features belong to the view model.")
};

struct QuickMoveFeatureForeign {
    Q_GADGET
    QML_FOREIGN(kivo::QuickMoveFeature)
    QML_NAMED_ELEMENT(QuickMoveFeature)
    QML_UNCREATABLE("Features belong to the view model.")
};

struct ReviewFeatureForeign {
    Q_GADGET
    QML_FOREIGN(kivo::ReviewFeature)
    QML_NAMED_ELEMENT(ReviewFeature)
    QML_UNCREATABLE("Features belong to the view model.")
};

struct StudioRenameFeatureForeign {
    Q_GADGET
    QML_FOREIGN(kivo::StudioRenameFeature)
    QML_NAMED_ELEMENT(StudioRenameFeature)
    QML_UNCREATABLE("Features belong to the view model.")
};

struct SortingFeatureForeign {
    Q_GADGET
    QML_FOREIGN(kivo::SortingFeature)
    QML_NAMED_ELEMENT(SortingFeature)
    QML_UNCREATABLE("Features belong to the view model.")
};

struct KeyedListModelForeign {
    Q_GADGET
    QML_FOREIGN(kivo::KeyedListModel)
    QML_NAMED_ELEMENT(KeyedListModel)
    QML_UNCREATABLE("Lists belong to the view model.")
};

// An optional text of the view model: `viewModel.error.shown`, `viewModel.error.text`.
struct NoticeForeign {
    Q_GADGET
    QML_FOREIGN(kivo::Notice)
    QML_VALUE_TYPE(notice)
    QML_UNCREATABLE("Notices belong to the view model.")
};

// One per open sticker studio sheet, which gives it the view model and the project.
struct StickerStudioForeign {
    Q_GADGET
    QML_FOREIGN(kivo::StickerStudio)
    QML_NAMED_ELEMENT(StickerStudio)
};

// The studio's parts, each handed to the view that shows it.
struct StickerCanvasForeign {
    Q_GADGET
    QML_FOREIGN(kivo::StickerCanvas)
    QML_NAMED_ELEMENT(StickerCanvas)
    QML_UNCREATABLE("Parts belong to the sticker studio.")
};
struct StickerCoverForeign {
    Q_GADGET
    QML_FOREIGN(kivo::StickerCover)
    QML_NAMED_ELEMENT(StickerCover)
    QML_UNCREATABLE("Parts belong to the sticker studio.")
};
struct StickerLabelsForeign {
    Q_GADGET
    QML_FOREIGN(kivo::StickerLabels)
    QML_NAMED_ELEMENT(StickerLabels)
    QML_UNCREATABLE("Parts belong to the sticker studio.")
};
struct StickerEmojiForeign {
    Q_GADGET
    QML_FOREIGN(kivo::StickerEmoji)
    QML_NAMED_ELEMENT(StickerEmoji)
    QML_UNCREATABLE("Parts belong to the sticker studio.")
};
struct StickerCustomForeign {
    Q_GADGET
    QML_FOREIGN(kivo::StickerCustom)
    QML_NAMED_ELEMENT(StickerCustom)
    QML_UNCREATABLE("Parts belong to the sticker studio.")
};
struct StickerPolaroidForeign {
    Q_GADGET
    QML_FOREIGN(kivo::StickerPolaroid)
    QML_NAMED_ELEMENT(StickerPolaroid)
    QML_UNCREATABLE("Parts belong to the sticker studio.")
};
struct StickerBuddiesForeign {
    Q_GADGET
    QML_FOREIGN(kivo::StickerBuddies)
    QML_NAMED_ELEMENT(StickerBuddies)
    QML_UNCREATABLE("Parts belong to the sticker studio.")
};

// A sticker of the studio's design, or none: `canvas.selectedSticker.rotation`.
struct StickerValueForeign {
    Q_GADGET
    QML_FOREIGN(kivo::StickerValue)
    QML_VALUE_TYPE(stickerValue)
    QML_UNCREATABLE("Sticker values belong to the sticker studio.")
};

// The desktop objects (app/desktop/desktop_objects.h), which the program makes once and hands to each
// window that shows them, as it hands it the view model: none is made by QML.
struct DesktopObjectsForeign {
    Q_GADGET
    QML_FOREIGN(kivo::DesktopObjects)
    QML_NAMED_ELEMENT(DesktopObjects)
    QML_UNCREATABLE("The application makes the one set of desktop objects.")
};
struct UserDefaultsForeign {
    Q_GADGET
    QML_FOREIGN(kivo::UserDefaults)
    QML_NAMED_ELEMENT(UserDefaults)
    QML_UNCREATABLE("Desktop objects are handed to the windows.")
};
struct NotificationsForeign {
    Q_GADGET
    QML_FOREIGN(kivo::Notifications)
    QML_NAMED_ELEMENT(Notifications)
    QML_UNCREATABLE("Desktop objects are handed to the windows.")
};
// The background mode and launch at login.
struct BackgroundModeForeign {
    Q_GADGET
    QML_FOREIGN(kivo::BackgroundModeManager)
    QML_NAMED_ELEMENT(BackgroundMode)
    QML_UNCREATABLE("Desktop objects are handed to the windows.")
};
// The desktop mascot, for its panel and the companion page.
struct DesktopCompanionForeign {
    Q_GADGET
    QML_FOREIGN(kivo::DesktopCompanionController)
    QML_NAMED_ELEMENT(DesktopCompanionController)
    QML_UNCREATABLE("Desktop objects are handed to the windows.")
};

// What views need of the pages beyond the view model's current one.
class Pages : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    // The symbol shown beside the page with this raw value; empty for a text that names no page.
    Q_INVOKABLE QString symbol(const QString& page) const;
};

// The companion table as the sidebar and the settings and the companion choices read it.
class Companions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Each a record of id, name, emoji, tagline, type (the shape's raw value, empty for the classic
    // companion), defaultColor and isClassic2D, in the order they are offered.
    Q_PROPERTY(QVariantList all READ all CONSTANT)

public:
    using QObject::QObject;
    QVariantList all() const;
    Q_INVOKABLE QString sidebarEmoji(const QString& storedType) const;
};

// The usage presets as the first-run sheet and the personal settings offer them, in their fixed order.
class Presets : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Each a record of id (the raw value), title, symbol, folders (four names), example and detail.
    Q_PROPERTY(QVariantList all READ all CONSTANT)

public:
    using QObject::QObject;
    QVariantList all() const;
    // The record of the preset with this id; an empty record for a text that names none.
    Q_INVOKABLE QVariant info(const QString& id) const;
};

} // namespace kivo
