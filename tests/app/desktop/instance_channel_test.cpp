#include "app/desktop/instance_channel.h"

#include "core/base/errors.h"
#include "platform/scoped_environment.h"
#include "support/temp_dir.h"

#include <QLocalSocket>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <unistd.h>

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

class InstanceChannelTest : public ::testing::Test {
protected:
    TempDir folder;
    const QString address = InstanceChannel::addressFor(folder / "Kivo");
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
        peer.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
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

// The name goes with the instance that held it, as the kernel lets go of it when a process ends
// however it ends: the next instance listens at once, and answers.
TEST_F(InstanceChannelTest, TheNameIsFreeAsSoonAsItsInstanceEnds) {
    {
        InstanceChannel ended;
        ASSERT_TRUE(ended.listen(address));
    }
    EXPECT_FALSE(InstanceChannel::askToOpen(address, 10000));
    ASSERT_TRUE(channel.listen(address));
    EXPECT_TRUE(askWhileServing(address));
    EXPECT_EQ(opened.count(), 1);
}

TEST_F(InstanceChannelTest, NobodyListeningIsNoAnswer) {
    EXPECT_FALSE(InstanceChannel::askToOpen(address, 10000));
}

// Every launch of the user finds the channel of its data folder, whatever its temporary folder,
// whether or not its session names a runtime folder, and through a link to its data home; finding it
// makes nothing on disk, so a data folder that cannot be written has its channel all the same.
TEST(InstanceChannelAddress, EachDataFolderHasOneChannelWhateverTheSession) {
    TempDir home;
    makeFolder(home / "run");
    makeFolder(home / "data");
    ASSERT_EQ(::symlink((home / "data").path().toUtf8().constData(), (home / "linked").path().toUtf8().constData()), 0);
    const QString ofData = InstanceChannel::addressFor(home / "data/Kivo");
    for (const char* dataHome : {"data", "linked"}) {
        const ScopedEnvironment data("XDG_DATA_HOME", (home / dataHome).path().toUtf8());
        for (const QByteArray& runtime :
             {QByteArray(), (home / "missing").path().toUtf8(), (home / "run").path().toUtf8()}) {
            const ScopedEnvironment session("XDG_RUNTIME_DIR", runtime);
            for (const char* temporary : {"/tmp", "/var/tmp"}) {
                const ScopedEnvironment tmp("TMPDIR", temporary);
                EXPECT_EQ(InstanceChannel::defaultAddress(), ofData)
                    << dataHome << " " << runtime.constData() << " " << temporary;
            }
        }
    }
    EXPECT_EQ(listFolder(home / "data"), QStringList()) << "nothing is made for the channel";

    makeFolder(home / "data/Kivo");
    EXPECT_EQ(InstanceChannel::addressFor(home / "data/Kivo"), ofData) << "the same once the folder exists";
    EXPECT_NE(InstanceChannel::addressFor(home / "other/Kivo"), ofData);
}
