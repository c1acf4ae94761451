#pragma once

#include "app/desktop/desktop_objects.h"
#include "app/preview/preview_fixtures.h"
#include "app/view_model/kivo_view_model.h"
#include "ui/support/ui_setup.h"

#include "support/temp_dir.h"

#include <QQmlEngine>

#include <memory>

namespace kivo {

// What the application is made of, over a sample view model, with its preferences and autostart
// folder in a folder of the test's own and the views installed in its engine, which the windows' own
// desktop objects outlive.
struct AppParts {
    AppParts() { installKivoUi(engine); }

    testing::TempDir folder;
    std::unique_ptr<DesktopObjects> desktopSet = DesktopObjects::inFolder(folder.path());
    DesktopObjects& desktop = *desktopSet;
    UserDefaults& defaults = desktop.defaults;
    DesktopCompanionController& companion = desktop.companion;
    std::unique_ptr<KivoViewModel> model = PreviewFixtures::model();
    QQmlEngine engine;
};

} // namespace kivo
