#include "ui/support/ui_setup.h"

#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QQmlError>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

#include <cstdio>

Q_IMPORT_QML_PLUGIN(KivoPlugin)
Q_IMPORT_QML_PLUGIN(Kivo_previewPlugin)
Q_IMPORT_QML_PLUGIN(KivoTestingPlugin)

// Each test file gets a fresh engine, prepared like the application's. The user's preferences and
// data (a Trash included) go to folders of the run's own.
//
// The views run without a single QML warning: a binding loop, a failed lookup or a script error that
// the engine reports fails the test function it happened in (as failOnWarning would, so a test may
// still expect one with ignoreWarning), and one outside every test function fails the run.
class QmlSetup : public QObject {
    Q_OBJECT

public:
    bool warnedOutsideTests() const { return warnedOutsideTests_; }

public Q_SLOTS:
    void applicationAvailable() {
        qputenv("XDG_CONFIG_HOME", configHome_.path().toUtf8());
        qputenv("XDG_DATA_HOME", dataHome_.path().toUtf8());
    }
    void qmlEngineAvailable(QQmlEngine* engine) {
        kivo::installKivoUi(*engine);
        // The engine tells its warnings here before it logs them, so the log's own check sees them.
        connect(engine, &QQmlEngine::warnings, this, [this](const QList<QQmlError>& warnings) {
            for (const QQmlError& warning : warnings) {
                if (QTest::currentTestFunction()) {
                    QTest::failOnWarning(qPrintable(warning.toString()));
                } else {
                    std::fprintf(stderr, "QML warning outside the tests: %s\n", qPrintable(warning.toString()));
                    warnedOutsideTests_ = true;
                }
            }
        });
    }

private:
    QTemporaryDir configHome_;
    QTemporaryDir dataHome_;
    bool warnedOutsideTests_ = false;
};

int main(int argc, char** argv) {
    QTEST_SET_MAIN_SOURCE_PATH
    QmlSetup setup;
    const int failures = quick_test_main_with_setup(argc, argv, "kivo_qml", QUICK_TEST_SOURCE_DIR, &setup);
    return failures != 0 ? failures : setup.warnedOutsideTests() ? 1 : 0;
}

#include "test_qml.moc"
