// Kivo: the application, its windows and the tray.
#include "app/desktop/desktop_objects.h"
#include "app/desktop/instance_channel.h"
#include "app/engine_link/data_folder.h"
#include "app/engine_link/engine_client.h"
#include "app/view_model/kivo_view_model.h"
#include "core/appearance/folder_detection.h"
#include "platform/archiver/zip_archiver.h"
#include "platform/file_viewer/desktop_file_viewer.h"
#include "platform/folder_metadata/linux_folder_metadata.h"
#include "platform/login_item/autostart_entry.h"
#include "platform/model_client/network_model_client.h"
#include "platform/secret_store/secret_service_key_store.h"
#include "platform/text_recognition/tesseract_text_recognizer.h"
#include "platform/trash/freedesktop_trash.h"
#include "shell/command_line.h"
#include "shell/kivo_app.h"
#include "shell/quick_folder_chooser.h"
#include "shell/quick_image_chooser.h"
#include "shell/x11_direct_rendering.h"
#include "shell/x11_pointer.h"
#include "ui/support/read_ahead.h"
#include "ui/support/ui_setup.h"

#include <QApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QStyle>
#include <QStyleFactory>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>
#include <memory>

Q_IMPORT_QML_PLUGIN(KivoPlugin)

namespace {

// Whether OpenGL here is drawn by the processor (Mesa's llvmpipe and softpipe, as under a virtual
// display or in a virtual machine). Asked of a throw-away context before any window exists.
bool openGLIsSoftwareRasterizer() {
    QOpenGLContext context;
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!context.create() || !surface.isValid() || !context.makeCurrent(&surface)) {
        return false;
    }
    const auto* renderer = reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
    const QByteArray name = QByteArray(renderer ? renderer : "").toLower();
    context.doneCurrent();
    // Untranslated: the drivers' own names.
    return name.contains("llvmpipe") || name.contains("softpipe") || name.contains("software rasterizer");
}

} // namespace

int main(int argc, char* argv[]) {
    // "--version" and "--help" are answered before anything starts: no display is needed, and a
    // running Kivo is not asked to open its window.
    QStringList arguments;
    for (int at = 0; at < argc; ++at) {
        arguments << QString::fromLocal8Bit(argv[at]);
    }
    if (const std::optional<QString> answer = kivo::CommandLine::answer(arguments)) {
        std::fputs(answer->toLocal8Bit().constData(), stdout);
        return 0;
    }
    // Qt's JavaScript engine translates a function to machine code from its third call. Each
    // translation changes the protection of executable memory, after which every core that runs one of
    // the program's threads drops its address translations, an interruption that costs most in a
    // virtual machine: the start, with the scan's threads busy, paid tens of milliseconds for bindings
    // run a handful of times. Only a function run a hundred times, which gains from it, is translated.
    // The engine reads the setting as it is made; the programs Kivo opens files with keep their own.
    const bool jitThresholdSetHere = qEnvironmentVariableIsEmpty("QV4_JIT_CALL_THRESHOLD");
    if (jitThresholdSetHere) {
        qputenv("QV4_JIT_CALL_THRESHOLD", "100");
    }
    // The program runs on X11, also under XWayland, unless the user chose another platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Kivo"));
    QApplication::setApplicationName(QStringLiteral("Kivo"));
    // The launcher the windows belong to, as installed in the application menu.
    QApplication::setDesktopFileName(QStringLiteral("kivo"));
    QApplication::setWindowIcon(kivo::KivoApp::menuIcon());

    // Launched again: the running program shows its main window and this one is done.
    const QString address = kivo::InstanceChannel::defaultAddress();
    if (kivo::InstanceChannel::askToOpen(address, 2000)) {
        return 0;
    }
    kivo::InstanceChannel channel;
    // Another launch answers the probe but not the request: it is still starting (its windows load
    // before it listens to anyone). It is asked again, with the patience a start may need.
    if (!channel.listen(address) && kivo::InstanceChannel::askToOpen(address, 30'000)) {
        return 0;
    }
    // This is the one instance: what its first window takes from the system is read while it starts.
    kivo::readAheadForFirstWindow();

    // Always the light look, whatever the desktop's scheme: the interface's colours are made for it.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(QApplication::style()->standardPalette());

    // Qt Quick's OpenGL renderer draws the whole window for every frame, which a graphics card does
    // for next to nothing; when OpenGL is drawn by the processor, one small mascot floating in the
    // sidebar keeps a whole core busy drawing 1100 × 780 pixels sixty times a second. Qt Quick's own
    // software renderer draws only what changed: there it costs a tenth (measured under Xvfb with
    // llvmpipe: 126 % of a core against 12 %). A renderer the user chose is kept. Asking OpenGL loads
    // its driver, a tenth of a second of the start; an X server that offers no direct rendering has
    // answered already.
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND") && qEnvironmentVariableIsEmpty("QSG_RHI_BACKEND") &&
        (!kivo::x11OffersDirectRendering() || openGLIsSoftwareRasterizer())) {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    }

    // The avatars turn towards the pointer on every frame; on X11 they learn where it is without
    // waiting for the server.
    kivo::ScreenPointer::setSource(kivo::x11PointerSource());

    // The preferences, the notice board, the background mode and the desktop mascot, which outlive the
    // QML engine whose views use them.
    kivo::DesktopObjects desktop(std::make_unique<QSettings>(), std::make_unique<kivo::AutostartEntry>());
    // The QML engine next: the folder panel is one of its dialogs, shown over the window that asks for
    // it. "engine" alone is always Kivo's own, the thread that owns the data folder.
    QQmlApplicationEngine qml;
    if (jitThresholdSetHere) {
        qunsetenv("QV4_JIT_CALL_THRESHOLD");
    }
    kivo::installKivoUi(qml);
    QPointer<QWindow> mainWindow;

    // One attribute layer for the engine's scan and the interface: it keeps no state, so both threads
    // may use it. The scan passes no grants: it reads only folders it listed inside a granted home.
    // The folder icons' pictures are kept in the data folder.
    const auto folderMetadata = std::make_shared<kivo::LinuxFolderMetadata>(kivo::defaultDataFolder);
    // This is the one instance now, and no window is open yet to set an icon.
    folderMetadata->removeInterruptedPictures();
    kivo::EngineServices services;
    services.trash = std::make_shared<kivo::FreedesktopTrash>();
    services.fileViewer = std::make_shared<kivo::DesktopFileViewer>();
    services.archiver = std::make_shared<kivo::ZipArchiver>();
    // The keyring is reached only once this program has stored a key there.
    services.aiKeys = kivo::notedAIKeys(std::make_shared<kivo::SecretServiceKeyStore>());
    services.detectFolderColor = [folderMetadata](const kivo::FilePath& folder) {
        return kivo::detectFolderColor(*folderMetadata, folder);
    };
    kivo::KivoViewModelEnvironment environment;
    environment.folderMetadata = folderMetadata;
    environment.fileViewer = services.fileViewer;
    // Every rename editor reads pictures through this one: its recognizer loads once and serves them all.
    environment.textRecognizer = std::make_shared<kivo::TesseractTextRecognizer>();
    // The one client that talks to the model; the preview of design files keeps its own defaults.
    kivo::EngineAILink ai{std::make_shared<kivo::NetworkModelClient>(), {}};
    environment.engine = std::make_unique<kivo::EngineClient>(std::move(services), std::move(ai));
    environment.folderChooser = std::make_unique<kivo::QuickFolderChooser>(
        qml, [&mainWindow] { return kivo::QuickFolderChooser::focusedWindowOr(mainWindow.data()); });
    environment.imageChooser = std::make_unique<kivo::QuickImageChooser>(
        qml, [&mainWindow] { return kivo::QuickFolderChooser::focusedWindowOr(mainWindow.data()); });
    // Made before the windows and destroyed after them; it stops the engine thread before it goes.
    auto viewModel = std::make_unique<kivo::KivoViewModel>(std::move(environment));
    QQmlEngine::setObjectOwnership(viewModel.get(), QQmlEngine::CppOwnership);

    kivo::KivoApp shell(*viewModel, qml, desktop);
    // "--background": the program comes up as it is once its main window has been closed, in the tray
    // and with the desktop mascot when that is on; the main window opens from there.
    const bool inBackground = QCoreApplication::arguments().contains(QStringLiteral("--background"));
    if (!shell.start(inBackground ? kivo::KivoApp::Start::inBackground : kivo::KivoApp::Start::withMainWindow)) {
        return 1;
    }
    mainWindow = shell.mainWindow();
    QObject::connect(&channel, &kivo::InstanceChannel::openRequested, &desktop.companion,
                     &kivo::DesktopCompanionController::openKivoWindow);
    return app.exec();
}
