// kivo-preview: renders one preview scene or component of the Kivo module to a PNG, offscreen.
//
//   kivo-preview NAME [--state STATE] [--size WxH] [--output FILE] [--wait MS]
//                [--reduce-motion] [--increase-contrast]
//
// NAME is a file under qrc:/Kivo without ".qml": a scene of the previews' own module Kivo.preview,
// e.g. preview/KitGallery, or a component of the module Kivo, e.g. kit/KivoPrimaryButton.
// The root item's `state` is set to STATE when given; without --size the window takes the root's
// own size. Any warning or critical message logged from loading the scene to letting it go (a
// binding loop, a failed lookup, or any other) is printed and makes the exit status non-zero, after
// the picture is written.
#include "ui/support/kivo_palette.h"
#include "ui/support/platform_settings.h"
#include "ui/support/ui_setup.h"

#include <QCommandLineParser>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQmlIncubationController>
#include <QQmlListReference>
#include <QQuickItem>
#include <QQuickView>
#include <QTimer>
#include <QtQml/qqml.h>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>
#include <functional>
#include <memory>

Q_IMPORT_QML_PLUGIN(KivoPlugin)
Q_IMPORT_QML_PLUGIN(Kivo_previewPlugin)

#ifdef KIVO_LSAN_SUPPRESSIONS
// In the sanitizer build, leave Qt's own known leaks out of the exit report (the list says why). Each
// allocation records two frames taken by the fast unwinder, enough to match that list: walking deeper
// through Qt, which has no frame pointers, needs the slow unwinder and doubled each scene's time.
extern "C" const char* __lsan_default_options() {
    return "malloc_context_size=2:suppressions=" KIVO_LSAN_SUPPRESSIONS;
}
#endif

namespace {

int fail(const QString& message) {
    std::fprintf(stderr, "kivo-preview: %s\n", qPrintable(message));
    return 1;
}

// The warnings logged so far, the QML engine's among them, each printed as usual.
int warningsLogged = 0;
QtMessageHandler printMessage = nullptr;

void countWarning(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg || type == QtCriticalMsg) {
        ++warningsLogged;
    }
    printMessage(type, context, message);
}

} // namespace

int main(int argc, char* argv[]) {
    // Pictures must come out the same on a desktop, in CI and under Xvfb: no window system, and the
    // software renderer, which needs no GPU.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName("kivo-preview");

    QCommandLineParser parser;
    parser.setApplicationDescription("Renders a Kivo scene or component to a PNG.");
    parser.addHelpOption();
    parser.addPositionalArgument("name", "Module file without .qml, e.g. preview/KitGallery");
    const QCommandLineOption stateOption("state", "State of the root item.", "state");
    const QCommandLineOption sizeOption("size", "Window size WxH.", "size");
    const QCommandLineOption outputOption("output", "PNG file to write (default NAME.png).", "file");
    const QCommandLineOption waitOption("wait", "Milliseconds to let animations settle.", "ms", "700");
    const QCommandLineOption reduceMotionOption("reduce-motion", "Render with reduced motion.");
    const QCommandLineOption contrastOption("increase-contrast", "Render with increased contrast.");
    parser.addOptions({stateOption, sizeOption, outputOption, waitOption, reduceMotionOption, contrastOption});
    parser.process(app);
    if (parser.positionalArguments().size() != 1) {
        parser.showHelp(1);
    }
    QString name = parser.positionalArguments().first();
    if (name.endsWith(".qml")) {
        name.chop(4);
    }
    const QString output = parser.isSet(outputOption) ? parser.value(outputOption) : name.section('/', -1) + ".png";

    printMessage = qInstallMessageHandler(countWarning);
    // Let go before the count is taken: what the scene logs as it goes counts too.
    auto owned = std::make_unique<QQuickView>();
    QQuickView& view = *owned;
    kivo::installKivoUi(*view.engine());
    view.setColor(kivo::Palette::colours().canvas);
    view.setSource(QUrl("qrc:/Kivo/" + name + ".qml"));
    if (view.status() != QQuickView::Ready || !view.rootObject()) {
        for (const auto& error : view.errors()) {
            std::fprintf(stderr, "%s\n", qPrintable(error.toString()));
        }
        return fail("cannot load " + name);
    }
    // The module's types are known once a file has imported it; the views follow the change.
    auto* platform = view.engine()->singletonInstance<kivo::PlatformSettings*>(qmlTypeId("Kivo", 1, 0, "Platform"));
    if (!platform) {
        return fail("the Kivo module has no Platform singleton");
    }
    platform->setReduceMotion(parser.isSet(reduceMotionOption));
    platform->setIncreaseContrast(parser.isSet(contrastOption));
    if (parser.isSet(stateOption)) {
        // A name the root does not have would quietly show the first state again.
        const QString state = parser.value(stateOption);
        const QQmlListReference states(view.rootObject(), "states");
        bool known = false;
        for (qsizetype i = 0; i < states.count() && !known; ++i) {
            known = states.at(i)->property("name").toString() == state;
        }
        if (!known) {
            return fail(name + " has no state " + state);
        }
        view.rootObject()->setState(state);
    }
    if (parser.isSet(sizeOption)) {
        const auto parts = parser.value(sizeOption).split('x');
        if (parts.size() != 2 || parts[0].toInt() <= 0 || parts[1].toInt() <= 0) {
            return fail("--size wants WxH, e.g. 900x700");
        }
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.resize(parts[0].toInt(), parts[1].toInt());
    } else {
        const auto* root = view.rootObject();
        view.resize(qMax(1, qCeil(root->implicitWidth())), qMax(1, qCeil(root->implicitHeight())));
    }
    view.show();

    int status = 0;
    // The scene is taken once nothing in it is still being made: a list makes the rows it prepares
    // ahead of its scrolling a little each frame, and a scene let go in the middle of that warns. A
    // scene still making after the longest wait is taken as it is.
    const auto stillMaking = [&view] {
        const QQmlIncubationController* making = view.engine()->incubationController();
        return making && making->incubatingObjectCount() > 0;
    };
    QDeadlineTimer longestWait(parser.value(waitOption).toInt() + 10'000);
    std::function<void()> take = [&] {
        if (stillMaking() && !longestWait.hasExpired()) {
            QTimer::singleShot(10, &app, take);
            return;
        }
        const QImage picture = view.grabWindow();
        if (picture.isNull() || !picture.save(output, "PNG")) {
            status = fail("cannot write " + output);
        } else {
            std::printf("%s %dx%d\n", qPrintable(output), picture.width(), picture.height());
        }
        app.quit();
    };
    QTimer::singleShot(parser.value(waitOption).toInt(), &app, take);
    app.exec();
    owned.reset();
    if (status == 0 && warningsLogged > 0) {
        status = fail(QString::number(warningsLogged) + " warning(s)");
    }
    return status;
}
