/*
 * Checks the desktop entry that starts the program at login, against a temporary configuration
 * folder for each case. Registering writes autostart/kivo.desktop below that folder and
 * unregistering removes it, while enabled() and current() judge whatever text lies there. The
 * tests keep those two questions apart: an entry counts as enabled when the session would start
 * it, but as current only when it is the one that registering this very program path would write.
 * Entries come either from registerItem() or from text written by hand, so reading is checked
 * apart from writing.
 */
#include "platform/login_item/autostart_entry.h"

#include "support/temp_dir.h"
#include "support/thrown_text.h"

#include <gtest/gtest.h>

#include <optional>

using namespace kivo;
using namespace kivo::testing;

namespace {

// The expected entries below spell this path out again, so a change here has to be made in them
// too.
const QString program = QStringLiteral("/opt/kivo/bin/kivo");

FilePath entryPath(const TempDir& config) {
    return config / "autostart/kivo.desktop";
}

} // namespace

TEST(AutostartEntry, RegisterWritesTheEntryAndUnregisterRemovesIt) {
    TempDir config;
    AutostartEntry entry(config.path(), program);
    EXPECT_FALSE(entry.enabled());
    EXPECT_NO_THROW(entry.unregisterItem()) << "nothing to remove";

    // The autostart folder does not exist yet, so registering has to create it as well as the
    // entry.
    entry.registerItem();
    EXPECT_EQ(readFile(entryPath(config)), "[Desktop Entry]\nType=Application\nName=Kivo\nTryExec=/opt/kivo/bin/kivo\n"
                                           "Exec=\"/opt/kivo/bin/kivo\" --background\n")
        << "at login the program comes up in the background, once it is still there";
    EXPECT_EQ(listFolder(config / "autostart"), QStringList{"kivo.desktop"}) << "no temporary file is left";
    EXPECT_TRUE(entry.enabled());

    entry.unregisterItem();
    EXPECT_FALSE(exists(entryPath(config)));
    EXPECT_FALSE(entry.enabled());
}

// Exec is escaped twice, first as a quoted argument and then as a string value; TryExec is a plain
// path and gets only the second step. So the backslash in a\b becomes two and then four in Exec,
// but just two in TryExec, and $ becomes \$ and then \\$ in Exec alone. A percent sign is doubled
// only in Exec, where it would otherwise begin a field code.
TEST(AutostartEntry, AwkwardProgramPathsAreQuotedAndEscapedAndReadBack) {
    const struct {
        QString path;
        QByteArray tryExec; // empty: only the round trip is checked
        QByteArray exec;
    } cases[] = {
        {"/opt/My Apps/kivo", "TryExec=/opt/My Apps/kivo", R"(Exec="/opt/My Apps/kivo" --background)"},
        {"/opt/100%/kivo", "TryExec=/opt/100%/kivo", R"(Exec="/opt/100%%/kivo" --background)"},
        {"/opt/a\\b/kivo", R"(TryExec=/opt/a\\b/kivo)", R"(Exec="/opt/a\\\\b/kivo" --background)"},
        {"/opt/$HOME/kivo", "TryExec=/opt/$HOME/kivo", R"(Exec="/opt/\\$HOME/kivo" --background)"},
        {"/opt/\"q\" `x`/kivo", "TryExec=/opt/\"q\" `x`/kivo", R"(Exec="/opt/\\"q\\" \\`x\\`/kivo" --background)"},
        {"/opt/a\nHidden=true/kivo", R"(TryExec=/opt/a\nHidden=true/kivo)",
         R"(Exec="/opt/a\nHidden=true/kivo" --background)"},
        {"/opt/tab\there\r/kivo", R"(TryExec=/opt/tab\there\r/kivo)", R"(Exec="/opt/tab\there\r/kivo" --background)"},
        {"/opt/%f %u/k'i;v|o", {}, {}},
        {QStringLiteral(u"/home/người dùng/Ứng dụng/kivo"), {}, {}},
    };
    for (const auto& test : cases) {
        TempDir config;
        AutostartEntry entry(config.path(), test.path);
        entry.registerItem();
        const QByteArray text = readFile(entryPath(config));
        const QList<QByteArray> lines = text.split('\n');
        // Five lines and the empty piece after the last newline make six. A newline from the path
        // written raw would make more, and its Hidden=true would stand as a line of its own and
        // switch the entry off.
        EXPECT_EQ(lines.size(), 6) << text.toStdString();
        if (!test.exec.isEmpty()) {
            EXPECT_EQ(lines.value(3), test.tryExec);
            EXPECT_EQ(lines.value(4), test.exec);
        }
        EXPECT_TRUE(entry.enabled()) << text.toStdString();
        EXPECT_TRUE(entry.current()) << text.toStdString();
        // A path one character longer must not match, which shows that current() compares the
        // program and not just the shape of the entry.
        EXPECT_FALSE(AutostartEntry(config.path(), test.path + "x").current()) << text.toStdString();
    }
}

TEST(AutostartEntry, APathAnEntryCannotCarryIsRefusedAndNothingIsWritten) {
    TempDir config;
    AutostartEntry entry(config.path(), QStringLiteral("/opt/a\x01/kivo"));
    EXPECT_EQ(thrownText([&] { entry.registerItem(); }), "Không ghi được đường dẫn của Kivo vào mục tự khởi động.");
    // Not even the folder is made, so the path has to be checked before anything on disk is
    // touched.
    EXPECT_FALSE(exists(config / "autostart"));
}

// Kivo's entry is Kivo's whichever program it names (a build tree's, an older install's): the session
// starts it at login, so the switch reads on and switching off must remove it.
TEST(AutostartEntry, EntriesWrittenByOthersCountWhenTheSessionStartsThem) {
    // What decides is Type=Application inside the [Desktop Entry] group, with neither Hidden=true
    // nor X-GNOME-Autostart-enabled=false. A missing or malformed Exec, or a TryExec naming a
    // program that is gone, does not turn the answer to false.
    const struct {
        const char* name;
        QByteArray text;
        bool enabled;
    } cases[] = {
        {"unquoted, with arguments", "[Desktop Entry]\nType=Application\nName=Kivo\nExec=/opt/kivo/bin/kivo --x %U\n",
         true},
        {"comments, blank lines, spaces around =, other groups",
         "# made by hand\n\n[Desktop Entry]\r\nName = Kivo\nType = Application\nExec = \"/opt/kivo/bin/kivo\"\n\n"
         "[Desktop Action New]\nExec=/usr/bin/other\n",
         true},
        {"hidden", "[Desktop Entry]\nType=Application\nExec=/opt/kivo/bin/kivo\nHidden=true\n", false},
        {"switched off in the session",
         "[Desktop Entry]\nType=Application\nExec=/opt/kivo/bin/kivo\nX-GNOME-Autostart-enabled=false\n", false},
        {"another program", "[Desktop Entry]\nType=Application\nExec=/usr/bin/kivo\n", true},
        {"a build tree's program",
         "[Desktop Entry]\nType=Application\nName=Kivo\n"
         "Exec=\"/home/me/src/kivo/build/release/src/app/kivo\" --background\n",
         true},
        {"a program that is gone", "[Desktop Entry]\nType=Application\nTryExec=/gone/kivo\nExec=/gone/kivo\n", true},
        {"an unterminated quote", "[Desktop Entry]\nType=Application\nExec=\"/opt/kivo/bin/kivo\n", true},
        {"no Exec", "[Desktop Entry]\nType=Application\nName=Kivo\n", true},
        {"not an application", "[Desktop Entry]\nType=Link\nExec=/opt/kivo/bin/kivo\n", false},
        {"Type only in another group", "[Desktop Entry]\nExec=/opt/kivo/bin/kivo\n[Other]\nType=Application\n", false},
        {"empty", "", false},
    };
    for (const auto& test : cases) {
        TempDir config;
        writeFile(entryPath(config), test.text);
        AutostartEntry entry(config.path(), program);
        EXPECT_EQ(entry.enabled(), test.enabled) << test.name;
        // Holds for the rows that name this program too, since none of them has the full text that
        // registering writes.
        EXPECT_FALSE(entry.current()) << test.name;
        if (test.enabled) {
            entry.unregisterItem();
            EXPECT_FALSE(exists(entryPath(config))) << test.name << ": switching off removes it";
        }
    }
}

TEST(AutostartEntry, RegisterReplacesAnEntryTheUserSwitchedOff) {
    TempDir config;
    writeFile(entryPath(config), "[Desktop Entry]\nType=Application\nExec=/opt/kivo/bin/kivo\nHidden=true\n");
    AutostartEntry entry(config.path(), program);
    // Without this the last check would prove nothing: the entry has to read as off before
    // registering turns it on.
    ASSERT_FALSE(entry.enabled());
    entry.registerItem();
    EXPECT_TRUE(entry.enabled());
}

TEST(AutostartEntry, OnlyTheEntryThisVersionWritesIsCurrent) {
    // The same text the first test expects from registerItem(); if the written form changes, both
    // have to follow.
    const QByteArray written = "[Desktop Entry]\nType=Application\nName=Kivo\nTryExec=/opt/kivo/bin/kivo\n"
                               "Exec=\"/opt/kivo/bin/kivo\" --background\n";
    const struct {
        const char* name;
        std::optional<QByteArray> text; // none: no entry
        bool enabled;
        bool current;
    } cases[] = {
        {"as registered", written, true, true},
        {"an older version's, opening the window at login",
         "[Desktop Entry]\nType=Application\nName=Kivo\nExec=\"/opt/kivo/bin/kivo\"\n", true, false},
        {"an older version's, without TryExec",
         "[Desktop Entry]\nType=Application\nName=Kivo\nExec=\"/opt/kivo/bin/kivo\" --background\n", true, false},
        {"edited by the session", written + "X-GNOME-Autostart-enabled=true\n", true, false},
        {"another program's",
         "[Desktop Entry]\nType=Application\nName=Kivo\nTryExec=/usr/bin/kivo\nExec=\"/usr/bin/kivo\" --background\n",
         true, false},
        {"none", std::nullopt, false, false},
    };
    // Being current is the stricter question: the row with X-GNOME-Autostart-enabled=true added
    // still starts at login, yet the one extra line is enough to make it not current.
    for (const auto& test : cases) {
        TempDir config;
        if (test.text) {
            writeFile(entryPath(config), *test.text);
        }
        const AutostartEntry entry(config.path(), program);
        EXPECT_EQ(entry.enabled(), test.enabled) << test.name;
        EXPECT_EQ(entry.current(), test.current) << test.name;
    }
    TempDir config;
    writeFile(entryPath(config), written);
    // registerItem() throws for this path, but asking about it must simply answer no, even with a
    // well-formed entry for another path in place.
    EXPECT_FALSE(AutostartEntry(config.path(), QStringLiteral("/opt/a\x01/kivo")).current())
        << "a path no entry can carry";
}
