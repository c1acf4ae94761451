#include "ui/support/desktop_types.h"

#include "app/desktop/companion_buddies.h"

namespace kivo {

QString Companions::sidebarEmoji(const QString& storedType) const {
    return sidebarCompanionEmoji(storedType);
}

QVariantList Companions::all() const {
    QVariantList records;
    for (const CompanionBuddyInfo& buddy : allCompanionBuddies()) {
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

} // namespace kivo

#include "moc_desktop_types.cpp"
