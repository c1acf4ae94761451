#include "ui/support/ui_setup.h"

#include <QObject>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

Q_IMPORT_QML_PLUGIN(KivoPlugin)
Q_IMPORT_QML_PLUGIN(Kivo_previewPlugin)
Q_IMPORT_QML_PLUGIN(KivoTestingPlugin)

// Each test file gets a fresh engine, prepared like the application's. The user's preferences and
// data (a Trash included) go to folders of the run's own.
class QmlSetup : public QObject {
    Q_OBJECT

public Q_SLOTS:
    void applicationAvailable() {
        qputenv("XDG_CONFIG_HOME", configHome_.path().toUtf8());
        qputenv("XDG_DATA_HOME", dataHome_.path().toUtf8());
    }
    void qmlEngineAvailable(QQmlEngine* engine) { kivo::installKivoUi(*engine); }

private:
    QTemporaryDir configHome_;
    QTemporaryDir dataHome_;
};

QUICK_TEST_MAIN_WITH_SETUP(kivo_qml, QmlSetup)

#include "test_qml.moc"
