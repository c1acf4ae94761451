// Kivo: the application and its main window.
#include "app/engine_client.h"
#include "app/kivo_view_model.h"
#include "core/base/allocator.h"
#include "platform/file_viewer/desktop_file_viewer.h"
#include "platform/trash/freedesktop_trash.h"
#include "ui/support/ui_setup.h"

#include <QApplication>
#include <QQmlApplicationEngine>
#include <QStyle>
#include <QStyleFactory>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(KivoPlugin)

int main(int argc, char* argv[]) {
    kivo::keepFreedMemoryForReuse();
    // The program runs on X11, also under XWayland, unless the user chose another platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Kivo"));
    QApplication::setApplicationName(QStringLiteral("Kivo"));
    // Always the light look, whatever the desktop's scheme: the interface's colours are made for it.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(QApplication::style()->standardPalette());

    kivo::EngineServices services;
    services.trash = std::make_shared<kivo::FreedesktopTrash>();
    services.fileViewer = std::make_shared<kivo::DesktopFileViewer>();
    kivo::KivoViewModelEnvironment environment;
    environment.engine = std::make_unique<kivo::EngineClient>(std::move(services));
    // Made before the views and destroyed after them; it stops the engine thread before it goes.
    auto viewModel = std::make_unique<kivo::KivoViewModel>(std::move(environment));

    QQmlApplicationEngine engine;
    kivo::installKivoUi(engine);
    QQmlEngine::setObjectOwnership(viewModel.get(), QQmlEngine::CppOwnership);
    engine.setInitialProperties({{QStringLiteral("viewModel"), QVariant::fromValue(viewModel.get())}});
    engine.load(QUrl(QStringLiteral("qrc:/Kivo/window/DetailsWindow.qml")));
    if (engine.rootObjects().isEmpty()) {
        return 1;
    }
    return app.exec();
}
