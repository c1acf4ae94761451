#pragma once

// The application's objects as views know them. They live in src/app, which knows nothing of QML;
// here they get their QML names.

#include "app/desktop/desktop_objects.h"
#include "app/pages/ai_workbench_state.h"
#include "app/pages/history_batch_entries.h"
#include "app/pages/history_page_state.h"
#include "app/pages/history_rules.h"
#include "app/pages/plan_review_state.h"
#include "app/pages/quick_rename_editor_state.h"
#include "app/pages/rename_review.h"
#include "app/pages/rename_review_state.h"
#include "app/pages/sorting/sorting_page.h"
#include "app/pages/sticker_studio/sticker_studio.h"
#include "app/pages/studio/studio_duplicates_model.h"
#include "app/pages/studio/studio_file_grid_model.h"
#include "app/pages/studio/studio_file_groups_model.h"
#include "app/pages/studio/studio_forgotten_model.h"
#include "app/pages/studio/studio_page.h"
#include "app/pages/studio/studio_subjob_groups_model.h"
#include "app/view_model/keyed_list_model.h"
#include "app/view_model/kivo_view_model.h"
#include "app/view_model/personal_choices.h"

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
struct SortingPageForeign {
    Q_GADGET
    QML_FOREIGN(kivo::SortingPage)
    QML_NAMED_ELEMENT(SortingPage)
};

// The sorting page's parts, each handed to the view that shows it.
struct SortingHeaderForeign {
    Q_GADGET
    QML_FOREIGN(kivo::SortingHeader)
    QML_NAMED_ELEMENT(SortingHeader)
    QML_UNCREATABLE("Parts belong to the sorting page.")
};
struct SortingPillsForeign {
    Q_GADGET
    QML_FOREIGN(kivo::SortingPills)
    QML_NAMED_ELEMENT(SortingPills)
    QML_UNCREATABLE("Parts belong to the sorting page.")
};
struct SortingEmptyDeckForeign {
    Q_GADGET
    QML_FOREIGN(kivo::SortingEmptyDeck)
    QML_NAMED_ELEMENT(SortingEmptyDeck)
    QML_UNCREATABLE("Parts belong to the sorting page.")
};
struct SortingCardForeign {
    Q_GADGET
    QML_FOREIGN(kivo::SortingCard)
    QML_NAMED_ELEMENT(SortingCard)
    QML_UNCREATABLE("Parts belong to the sorting page.")
};
struct SortingSubfolderForeign {
    Q_GADGET
    QML_FOREIGN(kivo::SortingSubfolder)
    QML_NAMED_ELEMENT(SortingSubfolder)
    QML_UNCREATABLE("Parts belong to the sorting page.")
};
struct SortingShelfForeign {
    Q_GADGET
    QML_FOREIGN(kivo::SortingShelf)
    QML_NAMED_ELEMENT(SortingShelf)
    QML_UNCREATABLE("Parts belong to the sorting page.")
};
struct SortingTrashForeign {
    Q_GADGET
    QML_FOREIGN(kivo::SortingTrash)
    QML_NAMED_ELEMENT(SortingTrash)
    QML_UNCREATABLE("Parts belong to the sorting page.")
};
struct SortingFlightsForeign {
    Q_GADGET
    QML_FOREIGN(kivo::SortingFlights)
    QML_NAMED_ELEMENT(SortingFlights)
    QML_UNCREATABLE("Parts belong to the sorting page.")
};
struct SortingReviewForeign {
    Q_GADGET
    QML_FOREIGN(kivo::SortingReview)
    QML_NAMED_ELEMENT(SortingReview)
    QML_UNCREATABLE("Parts belong to the sorting page.")
};
struct SortingChecksForeign {
    Q_GADGET
    QML_FOREIGN(kivo::SortingChecks)
    QML_NAMED_ELEMENT(SortingChecks)
    QML_UNCREATABLE("Parts belong to the sorting page.")
};

// The card flying into its tile, and one moment of its flight: `flights.flight.image`.
struct SortingFlightForeign {
    Q_GADGET
    QML_FOREIGN(kivo::SortingFlight)
    QML_VALUE_TYPE(sortingFlight)
    QML_UNCREATABLE("Flights belong to the sorting page.")
};
struct SortingFlightFrameForeign {
    Q_GADGET
    QML_FOREIGN(kivo::SortingFlightFrame)
    QML_VALUE_TYPE(sortingFlightFrame)
    QML_UNCREATABLE("Flight frames belong to the sorting page.")
};

// Each rename editor makes its own and gives it the view model, the file and the project.
struct QuickRenameEditorStateForeign {
    Q_GADGET
    QML_FOREIGN(kivo::QuickRenameEditorState)
    QML_NAMED_ELEMENT(QuickRenameEditorState)
};

// The studio page makes one for each time it is shown and gives it the view model; each of its
// parts is handed to the view that shows it.
struct StudioPageForeign {
    Q_GADGET
    QML_FOREIGN(kivo::StudioPage)
    QML_NAMED_ELEMENT(StudioPage)
};
struct StudioFilesForeign {
    Q_GADGET
    QML_FOREIGN(kivo::StudioFiles)
    QML_NAMED_ELEMENT(StudioFiles)
    QML_UNCREATABLE("Parts belong to the studio page.")
};
struct StudioInspectorForeign {
    Q_GADGET
    QML_FOREIGN(kivo::StudioInspector)
    QML_NAMED_ELEMENT(StudioInspector)
    QML_UNCREATABLE("Parts belong to the studio page.")
};
struct StudioNamingForeign {
    Q_GADGET
    QML_FOREIGN(kivo::StudioNaming)
    QML_NAMED_ELEMENT(StudioNaming)
    QML_UNCREATABLE("Parts belong to the studio page.")
};
struct StudioCollectionsForeign {
    Q_GADGET
    QML_FOREIGN(kivo::StudioCollections)
    QML_NAMED_ELEMENT(StudioCollections)
    QML_UNCREATABLE("Parts belong to the studio page.")
};
struct StudioHandoffForeign {
    Q_GADGET
    QML_FOREIGN(kivo::StudioHandoff)
    QML_NAMED_ELEMENT(StudioHandoff)
    QML_UNCREATABLE("Parts belong to the studio page.")
};
struct StudioRuleSetForeign {
    Q_GADGET
    QML_FOREIGN(kivo::StudioRuleSet)
    QML_NAMED_ELEMENT(StudioRuleSet)
    QML_UNCREATABLE("Parts belong to the studio page.")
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

// Each batch of the history page makes its own over the page's state.
struct HistoryBatchEntriesForeign {
    Q_GADGET
    QML_FOREIGN(kivo::HistoryBatchEntries)
    QML_NAMED_ELEMENT(HistoryBatchEntries)
};

// One item of a batch's counts line: `modelData.text`.
struct HistoryCountForeign {
    Q_GADGET
    QML_FOREIGN(kivo::HistoryRules::CountItem)
    QML_VALUE_TYPE(historyCount)
    QML_UNCREATABLE("Counts belong to the history page.")
};

struct RenameReviewStateForeign {
    Q_GADGET
    QML_FOREIGN(kivo::RenameReviewState)
    QML_NAMED_ELEMENT(RenameReviewState)
};

// The parts the rename sheet's fields start from: `review.initialParts().job`.
struct RenameReviewPartsForeign {
    Q_GADGET
    QML_FOREIGN(kivo::RenameReview::Parts)
    QML_VALUE_TYPE(renameParts)
    QML_UNCREATABLE("Parts come from the rename sheet's state.")
};

// Each plan sheet makes its own and gives it the view model.
struct PlanReviewStateForeign {
    Q_GADGET
    QML_FOREIGN(kivo::PlanReviewState)
    QML_NAMED_ELEMENT(PlanReviewState)
};

// What a plan sheet's rows hand back to its state: `review.currentName(review.names, …)`.
struct PlanTypedNamesForeign {
    Q_GADGET
    QML_FOREIGN(kivo::PlanTypedNames)
    QML_VALUE_TYPE(planTypedNames)
    QML_UNCREATABLE("Typed names belong to the plan sheet's state.")
};

// The suggestion the menu's notice shows, handed back when it is clicked.
struct NameSuggestionValueForeign {
    Q_GADGET
    QML_FOREIGN(kivo::NameSuggestionValue)
    QML_VALUE_TYPE(nameSuggestion)
    QML_UNCREATABLE("Suggestions come from the view model.")
};

// Each feature of the view model's list, which views reach as `viewModel.<feature>`.
#define KIVO_FEATURE_QML_TYPE(Type, name, ...)                                                                         \
    struct Type##Foreign {                                                                                             \
        Q_GADGET                                                                                                       \
        QML_FOREIGN(kivo::Type)                                                                                        \
        QML_NAMED_ELEMENT(Type)                                                                                        \
        QML_UNCREATABLE("Features belong to the view model.")                                                          \
    };
KIVO_FEATURES(KIVO_FEATURE_QML_TYPE);
#undef KIVO_FEATURE_QML_TYPE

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

// The stored personal choices as the first-run sheet and the personal settings fill their fields.
struct PersonalChoicesForeign {
    Q_GADGET
    QML_FOREIGN(kivo::PersonalChoices::Choices)
    QML_VALUE_TYPE(personalChoices)
    QML_UNCREATABLE("Choices come from the settings feature.")
};

// What the storage section shows of the last measurement: `storage.figures.records`.
struct StorageFiguresForeign {
    Q_GADGET
    QML_FOREIGN(kivo::StorageFigures::Figures)
    QML_VALUE_TYPE(storageFigures)
    QML_UNCREATABLE("Figures belong to the storage feature.")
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
