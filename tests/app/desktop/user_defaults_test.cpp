/*
 * Checks the stored preferences against a real INI file: what absent keys read as, that writes are
 * announced and outlast the object, and that the one-time move of the desktop mascot happens once.
 * UserDefaults owns the QSettings it is given, so the tests open further ones on the same path to
 * see or change the raw keys. The companion list and the sidebar's emoji are checked here too.
 */
#include "app/desktop/companion_buddies.h"
#include "app/desktop/user_defaults.h"

#include "support/temp_dir.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace kivo;
using kivo::testing::TempDir;

namespace {

// Each call opens the same file anew, so two calls with one folder stand for two runs of the app.
// The folder must outlive the settings made from it.
std::unique_ptr<QSettings> store(const TempDir& folder) {
    return std::make_unique<QSettings>((folder / "Kivo.conf").path(), QSettings::IniFormat);
}

} // namespace

TEST(UserDefaults, AbsentKeysReadAsTheirDefaultsAndWritesLastAndAreAnnounced) {
    TempDir folder;
    {
        // The scope ends this object before the file is reopened, so the later reads come from
        // what was stored and not from its members. Every value written below differs from its
        // default, so a lost write cannot pass unnoticed.
        UserDefaults defaults(store(folder));
        EXPECT_EQ(defaults.companionType(), "classic_kivo");
        EXPECT_TRUE(defaults.hideDockWhenClosed());
        EXPECT_TRUE(defaults.desktopCompanionEnabled());
        EXPECT_TRUE(defaults.use3DMascot());
        EXPECT_EQ(defaults.mascotShading(), "smooth");
        EXPECT_EQ(defaults.mascotCustomColor(), "");

        QSignalSpy companion(&defaults, &UserDefaults::companionTypeChanged);
        QSignalSpy dock(&defaults, &UserDefaults::hideDockWhenClosedChanged);
        QSignalSpy look3D(&defaults, &UserDefaults::use3DMascotChanged);
        QSignalSpy shading(&defaults, &UserDefaults::mascotShadingChanged);
        QSignalSpy color(&defaults, &UserDefaults::mascotCustomColorChanged);
        defaults.setCompanionType("cat");
        defaults.setHideDockWhenClosed(false);
        defaults.setDesktopCompanionEnabled(false);
        defaults.setUse3DMascot(false);
        defaults.setMascotShading("flat");
        // Writing the value already stored is announced too: a mascot rereads, nothing more.
        defaults.setMascotCustomColor("#ff0000");
        defaults.setMascotCustomColor("#ff0000");
        EXPECT_EQ(companion.count(), 1);
        EXPECT_EQ(dock.count(), 1);
        EXPECT_EQ(look3D.count(), 1);
        EXPECT_EQ(shading.count(), 1);
        EXPECT_EQ(color.count(), 2);
    }
    UserDefaults reopened(store(folder));
    EXPECT_EQ(reopened.companionType(), "cat");
    EXPECT_FALSE(reopened.hideDockWhenClosed());
    EXPECT_FALSE(reopened.desktopCompanionEnabled());
    EXPECT_FALSE(reopened.use3DMascot());
    EXPECT_EQ(reopened.mascotShading(), "flat");
    EXPECT_EQ(reopened.mascotCustomColor(), "#ff0000");

    // Pins the key names themselves: renaming one would still pass the round trip above, but would
    // lose the choices in existing users' files.
    QSettings raw((folder / "Kivo.conf").path(), QSettings::IniFormat);
    EXPECT_EQ(raw.value("kivo_companion_type").toString(), "cat");
    EXPECT_TRUE(raw.contains("kivo_hide_dock_when_closed"));
    EXPECT_TRUE(raw.contains("kivo_desktop_companion_enabled"));
    EXPECT_TRUE(raw.contains("kivo_use_3d_mascot"));
    EXPECT_EQ(raw.value("kivo_mascot_shading").toString(), "flat");
    EXPECT_EQ(raw.value("kivo_mascot_custom_color").toString(), "#ff0000");
}

TEST(CompanionBuddies, EightCompanionsAndTheSidebarsEmoji) {
    const auto& buddies = allCompanionBuddies();
    // The order counts as well as the number: the classic companion comes first and the ghost
    // last.
    ASSERT_EQ(buddies.size(), 8u);
    EXPECT_TRUE(buddies.front().isClassic2D());
    EXPECT_EQ(buddies.back().id, "ghost");

    // Ids that match no companion, such as "Cat" or an empty one, get the classic's seedling. The
    // cloud needs U+FE0F after U+2601, which asks for the coloured emoji form; the bare character
    // would not compare equal.
    const struct {
        QString stored;
        QString emoji;
    } cases[] = {
        {"classic_kivo", QStringLiteral(u"🌱")},     {"alien", QStringLiteral(u"🌱")}, {"cat", QStringLiteral(u"🐱")},
        {"cloud", QStringLiteral(u"\u2601\uFE0F")}, {"Cat", QStringLiteral(u"🌱")},   {"", QStringLiteral(u"🌱")},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(sidebarCompanionEmoji(test.stored), test.emoji) << test.stored.toStdString();
    }
}

TEST(UserDefaults, TheDesktopMascotReturnsToItsCornerOnlyOnce) {
    TempDir folder;
    UserDefaults defaults(store(folder));
    // A second view of the file that `defaults` uses. The sync() calls write out its own changes
    // and take in those made through the other object.
    QSettings raw((folder / "Kivo.conf").path(), QSettings::IniFormat);
    raw.setValue("kivo_desktop_companion_custom_x", 40);
    raw.setValue("kivo_desktop_companion_custom_y", 50);
    raw.sync();

    // The marker is absent, so this call removes both coordinates and sets it.
    defaults.moveDesktopCompanionToCornerOnce();
    raw.sync();
    EXPECT_FALSE(raw.contains("kivo_desktop_companion_custom_x"));
    EXPECT_FALSE(raw.contains("kivo_desktop_companion_custom_y"));
    EXPECT_TRUE(raw.value("kivo_desktop_companion_corner_v2").toBool());

    // A place chosen after the move is kept.
    raw.setValue("kivo_desktop_companion_custom_x", 70);
    raw.sync();
    // The marker is set by now, so the call must leave the new x alone.
    defaults.moveDesktopCompanionToCornerOnce();
    raw.sync();
    EXPECT_EQ(raw.value("kivo_desktop_companion_custom_x").toInt(), 70);

    // Forgetting the place on request works every time.
    defaults.forgetDesktopCompanionOrigin();
    raw.sync();
    EXPECT_FALSE(raw.contains("kivo_desktop_companion_custom_x"));
}
