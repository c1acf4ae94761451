/*
 * Builds the desktop objects around one shared settings store, either from parts handed in or from
 * files inside a given folder.
 */
#include "app/desktop/desktop_objects.h"

#include "platform/login_item/autostart_entry.h"

namespace kivo {

// Members are built in declaration order, so defaults and notifications exist before the
// companion, which keeps references to both, and are destroyed after it.
DesktopObjects::DesktopObjects(std::unique_ptr<QSettings> settings, std::unique_ptr<LoginItem> loginItem,
                               QObject* parent)
    : QObject(parent), defaults(std::move(settings)), backgroundMode(defaults, std::move(loginItem)),
      companion(defaults, notifications) {}

std::unique_ptr<DesktopObjects> DesktopObjects::inFolder(const FilePath& folder, QObject* parent) {
    return std::make_unique<DesktopObjects>(
        std::make_unique<QSettings>((folder / QStringLiteral("Kivo.conf")).path(), QSettings::IniFormat),
        std::make_unique<AutostartEntry>(folder / QStringLiteral("config"), QStringLiteral("/usr/bin/kivo")), parent);
}

} // namespace kivo

#include "moc_desktop_objects.cpp"
