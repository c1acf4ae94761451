/*
 * Serves QML the companion table and its sidebar emoji from the desktop code's functions.
 */
#include "ui/support/desktop_types.h"

#include "app/desktop/companion_buddies.h"

namespace kivo {

QString Companions::sidebarEmoji(const QString& storedType) const {
    return sidebarCompanionEmoji(storedType);
}

QList<CompanionBuddyInfo> Companions::all() const {
    const std::vector<CompanionBuddyInfo>& buddies = allCompanionBuddies();
    // Copies the entries into the list type the property declares, keeping their order.
    return QList<CompanionBuddyInfo>(buddies.begin(), buddies.end());
}

} // namespace kivo

#include "moc_desktop_types.cpp"
