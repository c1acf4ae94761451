#pragma once

#include "app/desktop/background_mode.h"
#include "app/desktop/desktop_companion_controller.h"
#include "app/desktop/notifications.h"
#include "app/desktop/user_defaults.h"
#include "core/base/file_path.h"

#include <QObject>
#include <QSettings>

#include <memory>

namespace kivo {

// The desktop's objects, which the windows share with the rest of the program for its whole run:
// the stored preferences, the notice board, the background mode with launch at login, and the
// desktop mascot. The program makes one set and hands each window the ones it shows as it hands it
// the view model; tests and previews make their own, over a settings file and an autostart folder of
// their own.
class DesktopObjects : public QObject {
    Q_OBJECT
    Q_PROPERTY(kivo::UserDefaults* defaults READ defaultsObject CONSTANT)
    Q_PROPERTY(kivo::Notifications* notifications READ notificationsObject CONSTANT)
    Q_PROPERTY(kivo::BackgroundMode* backgroundMode READ backgroundModeObject CONSTANT)
    Q_PROPERTY(kivo::DesktopCompanionController* desktopCompanion READ companionObject CONSTANT)

public:
    DesktopObjects(std::unique_ptr<QSettings> settings, std::unique_ptr<LoginItem> loginItem,
                   QObject* parent = nullptr);
    // A set of the tests' and previews' own: the preferences in the file "Kivo.conf" inside `folder`
    // and the autostart entry in its "config" folder, never the user's.
    static std::unique_ptr<DesktopObjects> inFolder(const FilePath& folder, QObject* parent = nullptr);

    UserDefaults defaults;
    Notifications notifications;
    BackgroundMode backgroundMode;
    DesktopCompanionController companion;

private:
    UserDefaults* defaultsObject() { return &defaults; }
    Notifications* notificationsObject() { return &notifications; }
    BackgroundMode* backgroundModeObject() { return &backgroundMode; }
    DesktopCompanionController* companionObject() { return &companion; }
};

} // namespace kivo
