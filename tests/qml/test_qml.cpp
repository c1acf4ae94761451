#include "ui/support/ui_setup.h"

#include <QCoreApplication>
#include <QObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

#include <atomic>
#include <cstdio>
#include <memory>

Q_IMPORT_QML_PLUGIN(KivoPlugin)
Q_IMPORT_QML_PLUGIN(Kivo_previewPlugin)
Q_IMPORT_QML_PLUGIN(KivoTestingPlugin)

// The views run without a single warning. Any warning or critical message logged during a test
// function fails it: a binding loop, a failed lookup, a script error, a console.warn, Qt Quick's own
// complaints (a polish loop, a layout that cannot settle) and anything else Qt or the program logs.
// A test that means to cause one says so with ignoreWarning, which is heard first. One logged outside
// every test function (while a file loads, after its last test, from another thread) fails the run.
namespace {

QtMessageHandler testLog = nullptr;
std::atomic_bool warnedOutsideTests = false;

bool onMainThread() {
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

// What the offscreen platform the tests run on says when a window's least or greatest size changes
// after it was made: it has no window manager to tell. The desktop's platform tells its own.
bool offscreenPlatformLimit(const QString& message) {
    return message == QLatin1String("This plugin does not support propagateSizeHints()");
}

// What the QML engine says when a file's view is torn down after its last test while a list is still
// making, a bit each frame, the rows it prepares ahead of its scrolling: the test is over, and the
// program never tears an engine down while it shows lists.
bool listRowsMadeAheadAtTeardown(const QString& message) {
    // The engine writes it as a quoted string, its inner quotes escaped.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral(
        R"("?There are still \\?"\d+\\?" items in the process of being created at engine destruction\."?)")));
    return !QTest::currentTestFunction() && pattern.match(message).hasMatch();
}

// Sits above the test log: a warning is made one the log fails the test on before it is handed on,
// so that an expected one, which the log checks first, still passes.
void failOnAnyWarning(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if ((type == QtWarningMsg || type == QtCriticalMsg) && !offscreenPlatformLimit(message) &&
        !listRowsMadeAheadAtTeardown(message)) {
        if (!onMainThread() || !QTest::currentTestFunction()) {
            warnedOutsideTests = true;
        } else if (type == QtWarningMsg) {
            QTest::failOnWarning(
                QRegularExpression(QRegularExpression::anchoredPattern(QRegularExpression::escape(message))));
        } else {
            // A test cannot expect a critical message (ignoreWarning is for warnings).
            QTest::qFail(qPrintable("Critical message: " + message), context.file, context.line);
        }
    }
    testLog(type, context, message);
}

} // namespace

// Each test file gets a fresh engine, prepared like the application's. The user's preferences and
// data (a Trash included) go to folders of the run's own.
class QmlSetup : public QObject {
    Q_OBJECT

public Q_SLOTS:
    void applicationAvailable() {
        qputenv("XDG_CONFIG_HOME", configHome_.path().toUtf8());
        qputenv("XDG_DATA_HOME", dataHome_.path().toUtf8());
    }
    void qmlEngineAvailable(QQmlEngine* engine) {
        kivo::installKivoUi(*engine);
        listenAboveTheTestLog(*engine);
        // Once the test log has handed the handler back, warnings of the engine's going away still count.
        connect(engine, &QQmlEngine::warnings, this, [] {
            if (!QTest::currentTestFunction()) {
                warnedOutsideTests = true;
            }
        });
    }

private:
    // The test log takes the message handler when the first test case starts, which is after the
    // file has loaded and too late to be stacked upon: it is started here, as that test case would
    // (a later start is a no-op), and the check goes above it.
    static void listenAboveTheTestLog(QQmlEngine& engine) {
        if (testLog) {
            return;
        }
        QQmlComponent starter(&engine);
        starter.setData("import QtTest\nTestResult {}", QUrl());
        const std::unique_ptr<QObject> result(starter.create());
        if (!result || !QMetaObject::invokeMethod(result.get(), "startLogging")) {
            qFatal("the test log cannot be started: %s", qPrintable(starter.errorString()));
        }
        testLog = qInstallMessageHandler(failOnAnyWarning);
    }

    QTemporaryDir configHome_;
    QTemporaryDir dataHome_;
};

int main(int argc, char** argv) {
    QTEST_SET_MAIN_SOURCE_PATH
    QmlSetup setup;
    const int failures = quick_test_main_with_setup(argc, argv, "kivo_qml", QUICK_TEST_SOURCE_DIR, &setup);
    if (warnedOutsideTests) {
        std::fprintf(stderr, "kivo_qml: a warning above was logged outside the test functions\n");
        return failures != 0 ? failures : 1;
    }
    return failures;
}

#include "test_qml.moc"
