/*
 * Checks which desktop objects QML singletons resolve to. A small QML object copies the singletons
 * into its properties, and the tests compare those with the C++ objects by address: one engine is
 * handed a set, while others make their own. Handing over comes before the first view is loaded,
 * so that the singletons are first asked for when the set is in place.
 */
#include "ui/support/desktop_objects_qml.h"

#include "app/desktop/desktop_objects.h"
#include "platform/login_item/autostart_entry.h"
#include "support/temp_dir.h"
#include "ui/support/ui_setup.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSettings>

#include <gtest/gtest.h>

#include <memory>

namespace kivo {
namespace {

// What a view reads of the four singletons.
const QByteArray singletonsReader = R"(
import QtQml
import Kivo
QtObject {
    property string companionType: UserDefaults.companionType
    property QtObject notifications: Notifications
    property QtObject background: BackgroundMode
    property QtObject companion: DesktopCompanionController
}
)";

// The component may go once it has created the object, but the engine must outlive the reader
// returned here.
std::unique_ptr<QObject> readSingletons(QQmlEngine& engine) {
    QQmlComponent component(&engine);
    component.setData(singletonsReader, QUrl());
    std::unique_ptr<QObject> reader(component.create());
    EXPECT_TRUE(reader) << component.errorString().toStdString();
    return reader;
}

TEST(DesktopObjectsInQml, ViewsReachTheObjectsTheirEngineWasHanded) {
    testing::TempDir folder;
    // Declared after the folder its settings live in and before the engine that is lent it, so
    // destruction runs engine, objects, folder.
    DesktopObjects handed(std::make_unique<QSettings>((folder / "Kivo.conf").path(), QSettings::IniFormat),
                          std::make_unique<AutostartEntry>(folder / "config", QStringLiteral("/usr/bin/kivo")));
    handed.defaults.setCompanionType(QStringLiteral("cat"));
    QQmlEngine engine;
    installKivoUi(engine);
    handDesktopObjects(engine, handed);

    const std::unique_ptr<QObject> reader = readSingletons(engine);
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->property("companionType").toString(), QStringLiteral("cat"));
    EXPECT_EQ(reader->property("notifications").value<QObject*>(), &handed.notifications);
    EXPECT_EQ(reader->property("background").value<QObject*>(), &handed.background);
    EXPECT_EQ(reader->property("companion").value<QObject*>(), &handed.companion);
}

TEST(DesktopObjectsInQml, AnEngineHandedNoneKeepsASetOfItsOwn) {
    QQmlEngine first;
    installKivoUi(first);
    QQmlEngine second;
    installKivoUi(second);

    const std::unique_ptr<QObject> reader = readSingletons(first);
    ASSERT_TRUE(reader);
    DesktopObjects& own = desktopObjectsOf(first);
    EXPECT_EQ(reader->property("notifications").value<QObject*>(), &own.notifications);
    EXPECT_EQ(&desktopObjectsOf(first), &own) << "made once";
    // The second engine's set must be another one: sets belong to an engine, not to the process.
    EXPECT_NE(&desktopObjectsOf(second), &own);
}

} // namespace
} // namespace kivo
