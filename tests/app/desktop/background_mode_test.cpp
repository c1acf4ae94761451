/*
 * Tests how BackgroundMode keeps the hide-the-Dock preference in UserDefaults and switches a login
 * item on and off. The fixture's tests use a FakeLoginItem that works on a State the test holds,
 * so a test can prepare the item, make it fail and count the calls made to it. The remaining tests
 * put a real AutostartEntry over a temporary folder and look at the file it leaves.
 */
#include "app/desktop/background_mode.h"
#include "app/desktop/user_defaults.h"
#include "core/base/errors.h"
#include "platform/login_item/autostart_entry.h"

#include "support/temp_dir.h"

#include <QSettings>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace kivo;
using kivo::testing::exists;
using kivo::testing::readFile;
using kivo::testing::TempDir;
using kivo::testing::writeFile;

namespace {

// A login item whose state the test sets; counts the changes asked of it.
struct FakeLoginItem : LoginItem {
    // Kept apart from the fake because BackgroundMode takes the fake over as a unique_ptr; the
    // test can still change and read this part while the object runs.
    struct State {
        bool enabled = false;
        // Whether the entry is up to date. It has an effect only together with enabled, as
        // current() asks for both.
        bool current = true;
        // Makes both changes throw, with enabled and current left as they were.
        bool failChanges = false;
        int statusReads = 0;
        int registers = 0;
        int unregisters = 0;
    };
    explicit FakeLoginItem(State& state) : state(state) {}

    bool enabled() const override {
        // Counting works in a const method because state is a reference: the member is const here,
        // the State it refers to is not.
        ++state.statusReads;
        return state.enabled;
    }
    bool current() const override { return state.enabled && state.current; }
    void registerItem() override {
        // Counted before the possible throw, so that a refused attempt shows in the counts as
        // well.
        ++state.registers;
        if (state.failChanges) throw KivoError("The session refused the entry.");
        state.enabled = true;
        // Registering an entry that is on but out of date brings it up to date, which is what
        // setup() relies on.
        state.current = true;
    }
    void unregisterItem() override {
        ++state.unregisters;
        if (state.failChanges) throw KivoError("The session refused the entry.");
        state.enabled = false;
    }

    // Refers to the fixture's login member, which must outlive the fake.
    State& state;
};

class BackgroundModeTest : public ::testing::Test {
protected:
    // The path is shared with the tests, which open a second QSettings on it to see what was
    // stored.
    QString settingsPath() const { return (folder / "Kivo.conf").path(); }
    UserDefaults& makeDefaults() {
        defaults = std::make_unique<UserDefaults>(std::make_unique<QSettings>(settingsPath(), QSettings::IniFormat));
        return *defaults;
    }
    std::unique_ptr<BackgroundMode> makeBackgroundMode() {
        // The first call makes the defaults and later calls reuse them, so the objects a test
        // builds in a loop all work on the same settings.
        return std::make_unique<BackgroundMode>(defaults ? *defaults : makeDefaults(),
                                                std::make_unique<FakeLoginItem>(login));
    }

    // Declared before defaults and so destroyed after it: QSettings writes pending changes when it
    // is destroyed, and its folder has to exist until then.
    TempDir folder;
    FakeLoginItem::State login;
    std::unique_ptr<UserDefaults> defaults;
};

} // namespace

TEST_F(BackgroundModeTest, ThePreferenceIsTheUserDefaultsValue) {
    auto backgroundMode = makeBackgroundMode();
    // Nothing is stored yet, so this is the preference's default.
    EXPECT_TRUE(backgroundMode->hideDockWhenClosed());

    QSignalSpy changed(backgroundMode.get(), &BackgroundMode::hideDockWhenClosedChanged);
    // The value is already true, yet setting it stores the key and counts as a change: the two
    // signals expected below are this write and the one through the defaults.
    backgroundMode->setHideDockWhenClosed(true);
    // QSettings objects on one file share their data within a process, so the write is seen here
    // at once.
    EXPECT_TRUE(QSettings(settingsPath(), QSettings::IniFormat).value(UserDefaults::hideDockKey).toBool());

    // A write made elsewhere through the user defaults is followed the same way.
    defaults->setHideDockWhenClosed(false);
    EXPECT_FALSE(backgroundMode->hideDockWhenClosed());
    EXPECT_EQ(changed.count(), 2);
    EXPECT_FALSE(QSettings(settingsPath(), QSettings::IniFormat).value(UserDefaults::hideDockKey).toBool());
}

TEST_F(BackgroundModeTest, LaunchAtLoginChangesTheItemOnlyWhenNeededAndAlwaysReadsItBack) {
    const struct {
        bool enabled;
        bool wanted;
        int registers;
        int unregisters;
    } cases[] = {
        {false, true, 1, 0},
        {true, false, 0, 1},
        {true, true, 0, 0},
        {false, false, 0, 0},
    };
    for (const auto& test : cases) {
        // A fresh State also puts the counters back to zero, so each row counts only its own
        // calls.
        login = {.enabled = test.enabled};
        auto backgroundMode = makeBackgroundMode();
        EXPECT_EQ(backgroundMode->isLaunchAtLoginEnabled(), test.enabled);
        QSignalSpy published(backgroundMode.get(), &BackgroundMode::isLaunchAtLoginEnabledChanged);
        // Taken after construction and the first query, so that only the reads made by
        // setLaunchAtLogin() are compared.
        const int readsBefore = login.statusReads;

        backgroundMode->setLaunchAtLogin(test.wanted);
        EXPECT_EQ(login.registers, test.registers);
        EXPECT_EQ(login.unregisters, test.unregisters);
        EXPECT_EQ(backgroundMode->isLaunchAtLoginEnabled(), test.wanted);
        EXPECT_EQ(login.statusReads, readsBefore + 2) << "the state before and the state after";
        // One signal in every row, including those where the item already is as wanted and nothing
        // is registered or removed.
        EXPECT_EQ(published.count(), 1);
    }
}

TEST_F(BackgroundModeTest, AFailedChangePrintsOneLineAndPublishesTheItemsOwnState) {
    login = {.enabled = false, .failChanges = true};
    auto backgroundMode = makeBackgroundMode();
    QSignalSpy published(backgroundMode.get(), &BackgroundMode::isLaunchAtLoginEnabledChanged);

    ::testing::internal::CaptureStdout();
    // The item's exception must not leave this call; it becomes the printed line and the error
    // text checked below.
    backgroundMode->setLaunchAtLogin(true);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "Failed to update XDG autostart: The session refused the entry.\n");
    EXPECT_EQ(login.registers, 1);
    // The state is read back from the item, so it stays false although true was asked for.
    EXPECT_FALSE(backgroundMode->isLaunchAtLoginEnabled());
    EXPECT_EQ(published.count(), 1);
    // The switch says why it turned back, and stops saying it once a change succeeds.
    EXPECT_EQ(backgroundMode->launchAtLoginError(),
              QStringLiteral("Không bật được khởi động cùng máy tính: The session refused the entry."));
    login.failChanges = false;
    backgroundMode->setLaunchAtLogin(true);
    EXPECT_TRUE(backgroundMode->isLaunchAtLoginEnabled());
    EXPECT_EQ(backgroundMode->launchAtLoginError(), QString());
    login.failChanges = true;
    ::testing::internal::CaptureStdout();
    // The item is on by now, so the refused change is a removal and the text is the one for
    // turning off. The printed line is captured again but not compared.
    backgroundMode->setLaunchAtLogin(false);
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(backgroundMode->launchAtLoginError(),
              QStringLiteral("Không tắt được khởi động cùng máy tính: The session refused the entry."));
}

TEST(BackgroundMode, LaunchAtLoginLeavesTheAutostartEntryAloneWhenAlreadyAsWanted) {
    TempDir folder;
    UserDefaults defaults(std::make_unique<QSettings>((folder / "Kivo.conf").path(), QSettings::IniFormat));
    const FilePath config = folder / "config";
    BackgroundMode backgroundMode(defaults, std::make_unique<AutostartEntry>(config, "/opt/kivo/bin/kivo"));
    const std::string entry = (config / "autostart/kivo.desktop").nativeBytes();

    // Starts from an empty folder, so this call has to create the entry that the next one must
    // leave alone.
    backgroundMode.setLaunchAtLogin(true);
    ASSERT_TRUE(backgroundMode.isLaunchAtLoginEnabled());
    struct stat before {};
    ASSERT_EQ(::stat(entry.c_str(), &before), 0);

    backgroundMode.setLaunchAtLogin(true);
    struct stat after {};
    ASSERT_EQ(::stat(entry.c_str(), &after), 0);
    // The inode number tells whether the path still leads to the same file: a new file moved over
    // the old one would have another number.
    EXPECT_EQ(after.st_ino, before.st_ino) << "the entry was not written again";
    EXPECT_TRUE(backgroundMode.isLaunchAtLoginEnabled());

    backgroundMode.setLaunchAtLogin(false);
    EXPECT_FALSE(backgroundMode.isLaunchAtLoginEnabled());
    // Turning the switch off removes the file itself, so stat() fails; nothing is read from the
    // structure this time.
    EXPECT_NE(::stat(entry.c_str(), &after), 0);
}

TEST_F(BackgroundModeTest, SetupRewritesOnlyAnEntryThatIsOnAndOutOfDate) {
    // The last row is out of date as well as off, which shows that being out of date alone does
    // not make setup() register anything.
    const struct {
        const char* name;
        FakeLoginItem::State login;
        int registers;
    } cases[] = {
        {"on, written by an older version", {.enabled = true, .current = false}, 1},
        {"on and current", {.enabled = true, .current = true}, 0},
        {"off", {.enabled = false, .current = false}, 0},
    };
    for (const auto& test : cases) {
        login = test.login;
        auto backgroundMode = makeBackgroundMode();
        backgroundMode->setup();
        EXPECT_EQ(login.registers, test.registers) << test.name;
        EXPECT_EQ(login.unregisters, 0) << test.name;
        EXPECT_EQ(backgroundMode->isLaunchAtLoginEnabled(), test.login.enabled) << test.name;
    }

    // The fake throws before it touches its state, as when an old entry stays in place because the
    // new one could not be written.
    login = {.enabled = true, .current = false, .failChanges = true};
    auto backgroundMode = makeBackgroundMode();
    ::testing::internal::CaptureStdout();
    backgroundMode->setup();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "Failed to update XDG autostart: The session refused the entry.\n");
    EXPECT_TRUE(backgroundMode->isLaunchAtLoginEnabled()) << "the older entry still starts the program";
}

// An entry that is on is the program's whoever wrote it: at start the running program writes it for
// itself, and the switch then removes it.
TEST(BackgroundMode, SetupTakesOverAnEntryAnOlderVersionOrAnotherCopyWrote) {
    // Each text differs from what the program at /opt/kivo/bin/kivo writes for itself: the first
    // lacks TryExec and --background, the other two name a program at another path.
    const struct {
        const char* name;
        QByteArray text;
    } cases[] = {
        {"an older version's, opening the window",
         "[Desktop Entry]\nType=Application\nName=Kivo\nExec=\"/opt/kivo/bin/kivo\"\n"},
        {"a build tree's program",
         "[Desktop Entry]\nType=Application\nName=Kivo\nTryExec=/home/me/kivo/build/release/src/app/kivo\n"
         "Exec=\"/home/me/kivo/build/release/src/app/kivo\" --background\n"},
        {"a program since removed", "[Desktop Entry]\nType=Application\nName=Kivo\nExec=/usr/local/bin/kivo\n"},
    };
    for (const auto& test : cases) {
        TempDir folder;
        UserDefaults defaults(std::make_unique<QSettings>((folder / "Kivo.conf").path(), QSettings::IniFormat));
        const FilePath config = folder / "config";
        const FilePath entry = config / "autostart/kivo.desktop";
        // The file is there before BackgroundMode is made, just as an entry left from an earlier
        // run would be.
        writeFile(entry, test.text);
        BackgroundMode backgroundMode(defaults, std::make_unique<AutostartEntry>(config, "/opt/kivo/bin/kivo"));
        EXPECT_TRUE(backgroundMode.isLaunchAtLoginEnabled()) << test.name << ": the session starts it at login";

        backgroundMode.setup();
        // The whole text is compared, so a line left over from the previous entry would fail the
        // test.
        EXPECT_EQ(readFile(entry), "[Desktop Entry]\nType=Application\nName=Kivo\nTryExec=/opt/kivo/bin/kivo\n"
                                   "Exec=\"/opt/kivo/bin/kivo\" --background\n")
            << test.name;
        EXPECT_TRUE(backgroundMode.isLaunchAtLoginEnabled()) << test.name;

        backgroundMode.setLaunchAtLogin(false);
        EXPECT_FALSE(exists(entry)) << test.name;
        EXPECT_FALSE(backgroundMode.isLaunchAtLoginEnabled()) << test.name;
    }
}
