#pragma once

#include "app/desktop/background_mode_manager.h"
#include "app/desktop/desktop_companion_controller.h"
#include "app/desktop/notifications.h"
#include "app/desktop/user_defaults.h"

#include <QSettings>

#include <memory>

namespace kivo {

// The desktop's objects, which the windows share with the rest of the program for its whole run:
// the stored preferences, the notice board, the background mode with launch at login, and the
// desktop mascot. The program makes one set and hands it to its windows' engine as it hands them
// the view model; tests make their own, over a settings file and an autostart folder of their own.
struct DesktopObjects {
    DesktopObjects(std::unique_ptr<QSettings> settings, std::unique_ptr<LoginItem> loginItem)
        : defaults(std::move(settings)), background(defaults, std::move(loginItem)),
          companion(defaults, notifications) {}

    UserDefaults defaults;
    Notifications notifications;
    BackgroundModeManager background;
    DesktopCompanionController companion;
};

} // namespace kivo
