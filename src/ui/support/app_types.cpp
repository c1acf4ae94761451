/*
 * Turns the application's page, companion and preset tables into strings and keyed records for
 * QML. The three classes keep no state, so each call looks its answer up again. Views read the
 * record keys by name, so renaming one here breaks them without a compile error.
 */
#include "ui/support/app_types.h"

#include "app/desktop/companion_buddies.h"

namespace kivo {

QString Pages::symbol(const QString& page) const {
    const auto found = json::fromRawValue<Page>(page);
    return found ? pageSymbol(*found) : QString();
}

QString Companions::sidebarEmoji(const QString& storedType) const {
    return sidebarCompanionEmoji(storedType);
}

QVariantList Companions::all() const {
    QVariantList records;
    for (const CompanionBuddyInfo& buddy : allCompanionBuddies()) {
        // A companion without a type still gets the key, holding an empty string, so each record
        // has the same keys.
        records.append(QVariantMap{{QStringLiteral("id"), buddy.id},
                                   {QStringLiteral("name"), buddy.name},
                                   {QStringLiteral("emoji"), buddy.emoji},
                                   {QStringLiteral("tagline"), buddy.tagline},
                                   {QStringLiteral("type"), buddy.type ? json::rawValue(*buddy.type) : QString()},
                                   {QStringLiteral("defaultColor"), buddy.defaultColor},
                                   {QStringLiteral("isClassic2D"), buddy.isClassic2D()}});
    }
    return records;
}

namespace {

// Shared by all() and info(), so both describe a preset with the same keys.
QVariantMap presetRecord(UsagePreset preset) {
    const UsagePresetInfo& info = UsagePresets::info(preset);
    return {{QStringLiteral("id"), info.id},           {QStringLiteral("title"), info.title},
            {QStringLiteral("symbol"), info.symbol},   {QStringLiteral("folders"), info.folders},
            {QStringLiteral("example"), info.example}, {QStringLiteral("detail"), info.detail}};
}

} // namespace

QVariantList Presets::all() const {
    QVariantList records;
    for (const UsagePreset preset : UsagePresets::allCases) {
        records.append(presetRecord(preset));
    }
    return records;
}

QVariant Presets::info(const QString& id) const {
    const auto preset = json::fromRawValue<UsagePreset>(id);
    // Both branches are maps, so an unknown id gives a QVariant holding an empty map, not an
    // invalid one.
    return preset ? presetRecord(*preset) : QVariantMap();
}

} // namespace kivo

#include "moc_app_types.cpp"
