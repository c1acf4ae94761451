#pragma once

// The desktop objects (src/app/desktop) as views know them. The program makes them once and hands
// each window the ones it shows, as it hands it the view model: none is made by QML.

#include "app/desktop/companion_buddies.h"
#include "app/desktop/desktop_objects.h"
#include "app/desktop/shell_requests.h"

#include <QObject>
#include <QtQml/qqml.h>

namespace kivo {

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
    QML_FOREIGN(kivo::BackgroundMode)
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

// What the program's windows ask of the program. The program hands its own to each window that asks;
// a test makes one to see what a window asks.
struct ShellRequestsForeign {
    Q_GADGET
    QML_FOREIGN(kivo::ShellRequests)
    QML_NAMED_ELEMENT(ShellRequests)
};

// One companion of the table: `buddy.tagline`, `buddy.isClassic2D`.
struct CompanionBuddyForeign {
    Q_GADGET
    QML_FOREIGN(kivo::CompanionBuddyInfo)
    QML_VALUE_TYPE(companionBuddy)
    QML_UNCREATABLE("Companions come from the companion table.")
};

// The companion table as the sidebar and the settings and the companion choices read it.
class Companions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The companions in the order they are offered.
    Q_PROPERTY(QList<kivo::CompanionBuddyInfo> all READ all CONSTANT)

public:
    using QObject::QObject;
    QList<CompanionBuddyInfo> all() const;
    Q_INVOKABLE QString sidebarEmoji(const QString& storedType) const;
};

} // namespace kivo
