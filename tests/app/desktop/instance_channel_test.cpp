#include "app/desktop/instance_channel.h"

#include "core/base/errors.h"
#include "platform/scoped_environment.h"
#include "support/temp_dir.h"

#include <QFile>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <future>

using namespace kivo;
using namespace kivo::testing;

namespace {

// The asking side blocks, so it runs on a thread of its own while this one serves.
bool askWhileServing(const QString& address) {
    auto answer = std::async(std::launch::async, [address] { return InstanceChannel::askToOpen(address, 10000); });
    while (answer.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready) {
        QCoreApplication::processEvents();
    }
    return answer.get();
}

// What a crashed instance leaves behind: a socket file nobody listens on.
void leaveStaleSocket(const QString& address) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un name{};
    name.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(address);
    std::memcpy(name.sun_path, path.constData(), path.size());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&name), sizeof name), 0);
    ::close(fd);
}

class InstanceChannelTest : public ::testing::Test {
protected:
    TempDir folder;
    const QString address = (folder / "kivo.socket").path();
    InstanceChannel channel;
    QSignalSpy opened{&channel, &InstanceChannel::openRequested};
};

} // namespace

TEST_F(InstanceChannelTest, ASecondInstanceAsksTheFirstToOpen) {
    ASSERT_TRUE(channel.listen(address));
    EXPECT_TRUE(askWhileServing(address));
    EXPECT_EQ(opened.count(), 1);

    InstanceChannel second;
    EXPECT_FALSE(second.listen(address)) << "the first instance still answers";
    EXPECT_TRUE(askWhileServing(address));
    EXPECT_EQ(opened.count(), 2);
}

TEST_F(InstanceChannelTest, AnythingButTheOneCommandIsDroppedWithoutEffect) {
    ASSERT_TRUE(channel.listen(address));

    for (const QByteArray& message :
         {QByteArray("open\n"), QByteArray("kivo-open\nkivo-open\n"), QByteArray(4096, 'k')}) {
        QLocalSocket peer;
        peer.connectToServer(address);
        ASSERT_TRUE(peer.waitForConnected(20000));
        QSignalSpy closed(&peer, &QLocalSocket::disconnected);
        peer.write(message);
        EXPECT_TRUE(closed.wait(20000)) << message.left(20).toStdString();
        EXPECT_EQ(peer.readAll(), QByteArray()) << message.left(20).toStdString();
    }
    EXPECT_EQ(opened.count(), 0);
}

TEST_F(InstanceChannelTest, ARequestWhoseWindowFailsToOpenGoesUnansweredAndTheChannelServesOn) {
    ASSERT_TRUE(channel.listen(address));
    bool failing = true;
    QObject::connect(&channel, &InstanceChannel::openRequested, [&failing] {
        if (failing) throw KivoError(QStringLiteral("The window could not be made."));
    });
    EXPECT_FALSE(askWhileServing(address));
    failing = false;
    EXPECT_TRUE(askWhileServing(address));
    EXPECT_EQ(opened.count(), 2);
}

TEST_F(InstanceChannelTest, ASocketLeftByACrashIsReplacedAndNothingElseIsRemoved) {
    leaveStaleSocket(address);
    EXPECT_FALSE(InstanceChannel::askToOpen(address, 10000));

    ASSERT_TRUE(channel.listen(address));
    EXPECT_TRUE(askWhileServing(address));
    EXPECT_EQ(opened.count(), 1);

    const FilePath file = folder / "not-a-socket";
    writeFile(file, "keep");
    InstanceChannel blocked;
    EXPECT_FALSE(blocked.listen(file.path()));
    EXPECT_EQ(readFile(file), "keep");
}

TEST_F(InstanceChannelTest, NobodyListeningIsNoAnswer) {
    EXPECT_FALSE(InstanceChannel::askToOpen(address, 10000));
}

// Every launch of the user finds the channel in the data folder, whatever its temporary folder and
// whether or not its session names a runtime folder.
TEST(InstanceChannelAddress, TheDataFolderHoldsTheChannelWhateverTheSession) {
    TempDir home;
    makeFolder(home / "run");
    const ScopedEnvironment data("XDG_DATA_HOME", (home / "data").path().toUtf8());
    const QString inData = (home / "data/Kivo/kivo.socket").path();
    for (const QByteArray& runtime :
         {QByteArray(), (home / "missing").path().toUtf8(), (home / "run").path().toUtf8()}) {
        const ScopedEnvironment session("XDG_RUNTIME_DIR", runtime);
        for (const char* temporary : {"/tmp", "/var/tmp"}) {
            const ScopedEnvironment tmp("TMPDIR", temporary);
            EXPECT_EQ(InstanceChannel::defaultAddress(), inData) << runtime.constData() << " " << temporary;
        }
    }
}
