#include "app/desktop/instance_channel.h"
#include "program_launch.h"
#include "support/private_mounts.h"
#include "support/temp_dir.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using testing::Launch;
using testing::waitFor;

// The program in a home of its own, its session naming a runtime folder or none (as from a shell of
// another session, a service, a terminal under su).
QProcessEnvironment homeEnvironment(const testing::TempDir& home, bool runtimeFolder) {
    QProcessEnvironment environment = testing::programEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path().path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), (home / "config").path());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), (home / "data").path());
    if (runtimeFolder) {
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), (home / "runtime").path());
    } else {
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    }
    return environment;
}

// A home whose runtime folder is private, as a session makes it.
class Home : public testing::TempDir {
public:
    Home() {
        EXPECT_TRUE(QDir().mkpath((*this / "runtime").path()));
        QFile::setPermissions((*this / "runtime").path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // The running program takes its channel's name once it is listening.
    bool listening() const {
        QLocalSocket probe;
        probe.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
        probe.connectToServer(InstanceChannel::addressFor(*this / "data" / "Kivo"));
        return probe.waitForConnected(1000);
    }
};

// Whether each launch's session names a runtime folder: a launch finds the program running on the same
// data whatever its own session says.
TEST(SecondLaunch, AsksTheRunningProgramToOpenItsWindowAndEndsWithSuccess) {
    struct Case {
        const char* name;
        bool firstHasRuntime;
        bool secondHasRuntime;
    };
    for (const Case& c :
         {Case{"both in a session", true, true}, Case{"the second without a runtime folder", true, false},
          Case{"the first without a runtime folder", false, true}}) {
        SCOPED_TRACE(c.name);
        const Home home;
        Launch first(homeEnvironment(home, c.firstHasRuntime));
        ASSERT_TRUE(first.process().waitForStarted());
        ASSERT_TRUE(waitFor([&] { return home.listening(); }, 60'000));

        Launch second(homeEnvironment(home, c.secondHasRuntime));
        ASSERT_TRUE(second.process().waitForFinished(60'000));
        EXPECT_EQ(second.process().exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.process().exitCode(), 0);
        EXPECT_EQ(first.process().state(), QProcess::Running) << "the first program goes on";
    }
}

// A data folder that cannot be written (here a read-only mount, on a first start: nothing in it yet)
// keeps the program read-only, and a second launch still brings the running program's window up
// instead of opening a second window that finds the data locked.
TEST(SecondLaunch, RaisesTheRunningProgramWhoseDataFolderCannotBeWritten) {
    const Home home;
    testing::PrivateMounts mounts;
    const FilePath data = home / "data" / "Kivo";
    if (const std::optional<std::string> refused = mounts.bind(home / "kept", data)) {
        GTEST_SKIP() << "a read-only data folder needs a mount: " << *refused;
    }
    ASSERT_EQ(mounts.setReadOnly(data, true), std::nullopt);

    Launch first(homeEnvironment(home, true));
    ASSERT_TRUE(first.process().waitForStarted());
    ASSERT_TRUE(waitFor([&] { return home.listening(); }, 60'000));

    Launch second(homeEnvironment(home, true));
    ASSERT_TRUE(second.process().waitForFinished(60'000));
    EXPECT_EQ(second.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.process().exitCode(), 0);
    EXPECT_EQ(first.process().state(), QProcess::Running) << "the first program goes on";
    EXPECT_EQ(testing::listFolder(data), QStringList()) << "nothing was written into the data folder";
}

TEST(SecondLaunch, ALaunchAfterACrashTakesTheChannelAndRuns) {
    const Home home;
    {
        Launch crashed(homeEnvironment(home, true));
        ASSERT_TRUE(waitFor([&] { return home.listening(); }, 60'000));
        crashed.process().kill();
        crashed.process().waitForFinished();
    }
    ASSERT_FALSE(home.listening()) << "the channel went with the killed program";

    Launch next(homeEnvironment(home, true));
    EXPECT_FALSE(next.process().waitForFinished(3'000)) << "nobody answers, so this one is the program";
    EXPECT_EQ(next.process().state(), QProcess::Running);
}

} // namespace
} // namespace kivo
