#include "ui/support/ui_setup.h"

#include <QObject>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

Q_IMPORT_QML_PLUGIN(KivoPlugin)

// Each test file gets a fresh engine, prepared like the application's.
class KitSetup : public QObject {
    Q_OBJECT

public Q_SLOTS:
    void qmlEngineAvailable(QQmlEngine* engine) { kivo::installKivoUi(*engine); }
};

QUICK_TEST_MAIN_WITH_SETUP(kivo_kit, KitSetup)

#include "test_qml_kit.moc"
