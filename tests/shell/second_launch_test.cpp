#include "support/temp_dir.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

namespace kivo {
namespace {

// The program itself, run in a home of its own without a display.
class Launch {
public:
    explicit Launch(const testing::TempDir& home) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home.path().path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), (home / "config").path());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), (home / "data").path());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), (home / "runtime").path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
        // Qt keeps some of its memory to the end; what is tested here is how the program ends.
        environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        process_.setProcessEnvironment(environment);
        process_.setProcessChannelMode(QProcess::ForwardedChannels);
        process_.start(QStringLiteral(KIVO_PROGRAM), {});
    }
    ~Launch() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished();
        }
    }

    QProcess& process() { return process_; }

private:
    QProcess process_;
};

bool waitFor(const std::function<bool()>& condition, int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > milliseconds) {
            return false;
        }
        QThread::msleep(50);
    }
    return true;
}

class SecondLaunch : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath((home / "runtime").path()));
        QFile::setPermissions((home / "runtime").path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // The running program answers on its socket once it is listening.
    bool listening() const { return QFileInfo::exists((home / "runtime" / "kivo.socket").path()); }

    testing::TempDir home;
};

TEST_F(SecondLaunch, AsksTheRunningProgramToOpenItsWindowAndEndsWithSuccess) {
    Launch first(home);
    ASSERT_TRUE(first.process().waitForStarted());
    ASSERT_TRUE(waitFor([&] { return listening(); }, 60'000));

    Launch second(home);
    ASSERT_TRUE(second.process().waitForFinished(60'000));
    EXPECT_EQ(second.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.process().exitCode(), 0);
    EXPECT_EQ(first.process().state(), QProcess::Running) << "the first program goes on";
}

TEST_F(SecondLaunch, ALaunchAfterACrashReplacesTheDeadSocketAndRuns) {
    {
        Launch crashed(home);
        ASSERT_TRUE(waitFor([&] { return listening(); }, 60'000));
        crashed.process().kill();
        crashed.process().waitForFinished();
    }
    ASSERT_TRUE(listening()) << "a killed program leaves its socket behind";

    Launch next(home);
    EXPECT_FALSE(next.process().waitForFinished(3'000)) << "nobody answers, so this one is the program";
    EXPECT_EQ(next.process().state(), QProcess::Running);
}

} // namespace
} // namespace kivo
