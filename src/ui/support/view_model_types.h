#pragma once

// The view model, its features and the values they publish, as views know them (src/app/view_model).
// They live in src/app, which knows nothing of QML; here they get their QML names.

#include "app/view_model/keyed_list_model.h"
#include "app/view_model/kivo_view_model.h"
#include "app/view_model/name_suggestions_feature.h"
#include "app/view_model/notice.h"
#include "app/view_model/page_navigation.h"
#include "app/view_model/personal_choices.h"
#include "app/view_model/placed_rows.h"
#include "app/view_model/storage_figures.h"
#include "app/view_model/zip_cleanup_choice.h"
#include "core/models/settings.h"

#include <QObject>
#include <QtQml/qqml.h>

namespace kivo {

// Windows receive it as a required property.
struct KivoViewModelForeign {
    Q_GADGET
    QML_FOREIGN(kivo::KivoViewModel)
    QML_NAMED_ELEMENT(KivoViewModel)
    QML_UNCREATABLE("The application makes the one view model.")
};

// Each feature of the view model's list, as the views that show it are handed it (`required property
// OnlineAIFeature onlineAI`).
#define KIVO_FEATURE_QML_TYPE(Type, name, ...)                                                                         \
    struct Type##Foreign {                                                                                             \
        Q_GADGET                                                                                                       \
        QML_FOREIGN(kivo::Type)                                                                                        \
        QML_NAMED_ELEMENT(Type)                                                                                        \
        QML_UNCREATABLE("Features belong to the view model.")                                                          \
    };
KIVO_FEATURES(KIVO_FEATURE_QML_TYPE);
#undef KIVO_FEATURE_QML_TYPE

// The page the main window shows, handed to the views that only move between pages.
struct PageNavigationForeign {
    Q_GADGET
    QML_FOREIGN(kivo::PageNavigation)
    QML_NAMED_ELEMENT(PageNavigation)
    QML_UNCREATABLE("The view model keeps the page.")
};

struct KeyedListModelForeign {
    Q_GADGET
    QML_FOREIGN(kivo::KeyedListModel)
    QML_NAMED_ELEMENT(KeyedListModel)
    QML_UNCREATABLE("Lists belong to the view model.")
};

// A long list shown in part, its rows placed by arithmetic: `cards.rows`, `cards.height`.
struct PlacedRowsForeign {
    Q_GADGET
    QML_FOREIGN(kivo::PlacedRows)
    QML_NAMED_ELEMENT(PlacedRows)
    QML_UNCREATABLE("Placed lists belong to the models that fill them.")
};

// An optional text of the view model: `viewModel.error.shown`, `viewModel.error.text`.
struct NoticeForeign {
    Q_GADGET
    QML_FOREIGN(kivo::Notice)
    QML_VALUE_TYPE(notice)
    QML_UNCREATABLE("Notices belong to the view model.")
};

// The suggestion the menu's notice shows, handed back when it is clicked.
struct NameSuggestionValueForeign {
    Q_GADGET
    QML_FOREIGN(kivo::NameSuggestionValue)
    QML_VALUE_TYPE(nameSuggestion)
    QML_UNCREATABLE("Suggestions come from the view model.")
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

// One folder the ZIP clean-up's picker offers: `zip.folderEntries[1].title`.
struct ZipPickerEntryForeign {
    Q_GADGET
    QML_FOREIGN(kivo::ZipCleanupChoice::PickerEntry)
    QML_VALUE_TYPE(zipPickerEntry)
    QML_UNCREATABLE("Picker entries belong to the ZIP clean-up feature.")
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

// One usage preset as the first-run sheet's cards show it: its id (the raw value), title, symbol,
// folders (four names), example and detail.
class UsagePresetRecord {
    Q_GADGET
    QML_VALUE_TYPE(usagePreset)
    QML_UNCREATABLE("Presets come from the preset table.")
    Q_PROPERTY(QString id READ id)
    Q_PROPERTY(QString title READ title)
    Q_PROPERTY(QString symbol READ symbol)
    Q_PROPERTY(QStringList folders READ folders)
    Q_PROPERTY(QString example READ example)
    Q_PROPERTY(QString detail READ detail)

public:
    UsagePresetRecord() = default;
    explicit UsagePresetRecord(UsagePresetInfo given) : info(std::move(given)) {}

    QString id() const { return info.id; }
    QString title() const { return info.title; }
    QString symbol() const { return info.symbol; }
    QStringList folders() const { return info.folders; }
    QString example() const { return info.example; }
    QString detail() const { return info.detail; }

    bool operator==(const UsagePresetRecord& other) const {
        return info.id == other.info.id && info.title == other.info.title && info.symbol == other.info.symbol &&
               info.folders == other.info.folders && info.example == other.info.example &&
               info.detail == other.info.detail;
    }

    UsagePresetInfo info;
};

// The usage presets as the first-run sheet and the personal settings offer them, in their fixed order.
class Presets : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QList<kivo::UsagePresetRecord> all READ all CONSTANT)

public:
    using QObject::QObject;
    QList<UsagePresetRecord> all() const;
    // The record of the preset with this id; an empty record for a text that names none.
    Q_INVOKABLE QVariant info(const QString& id) const;
};

} // namespace kivo
