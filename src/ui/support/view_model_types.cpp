/*
 * Finds pages and usage presets by the raw value QML passes and hands their table entries back as
 * QML values. A text that matches nothing gives an empty result instead of an error.
 */
#include "ui/support/view_model_types.h"

#include "app/view_model/page.h"
#include "core/models/settings.h"

namespace kivo {

QString Pages::symbol(const QString& page) const {
    const auto found = json::fromRawValue<Page>(page);
    return found ? pageSymbol(*found) : QString();
}

namespace {

QVariantMap presetRecord(UsagePreset preset) {
    const UsagePresetInfo& info = UsagePresets::info(preset);
    return {{QStringLiteral("id"), info.id},           {QStringLiteral("title"), info.title},
            {QStringLiteral("symbol"), info.symbol},   {QStringLiteral("folders"), info.folders},
            {QStringLiteral("example"), info.example}, {QStringLiteral("detail"), info.detail}};
}

} // namespace

QList<UsagePresetRecord> Presets::all() const {
    QList<UsagePresetRecord> records;
    for (const UsagePreset preset : UsagePresets::allCases) {
        records.append(UsagePresetRecord(UsagePresets::info(preset)));
    }
    return records;
}

// The map has the same six keys as UsagePresetRecord has properties; for an unknown id it has
// none, so each reads as undefined in QML.
QVariant Presets::info(const QString& id) const {
    const auto preset = json::fromRawValue<UsagePreset>(id);
    return preset ? presetRecord(*preset) : QVariantMap();
}

} // namespace kivo

#include "moc_view_model_types.cpp"
