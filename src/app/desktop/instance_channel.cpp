#include "app/desktop/instance_channel.h"

#include "app/engine_link/data_folder.h"
#include "core/base/errors.h"
#include "core/persistence/local_store.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QLocalSocket>
#include <QTimer>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kivo {

namespace {

const QByteArray openCommand = QByteArrayLiteral("kivo-open\n");
const QByteArray acknowledgement = QByteArrayLiteral("ok\n");
// A live instance accepts at once; a socket file left by a crashed one refuses at once.
constexpr int probeTimeoutMs = 1000;
// A peer that connects and stays silent is dropped after this long.
constexpr int idleTimeoutMs = 5000;

// The socket's folder is already private; the peer's user is checked as well, so that nothing run by
// another user can reach the program even where that folder is shared.
bool fromThisUser(const QLocalSocket& connection) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(static_cast<int>(connection.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
           peer.uid == ::geteuid();
}

void drop(QLocalSocket* connection) {
    connection->abort();
    connection->deleteLater();
}

} // namespace

QString InstanceChannel::defaultAddress() {
    // Not the session's runtime folder: a launch without $XDG_RUNTIME_DIR (from a shell of another
    // session, a service, a terminal under su) looked for the channel elsewhere than one with it, and
    // started a second, locked program beside the first.
    const FilePath folder = defaultDataFolder();
    store_io::createFolders(folder);
    return folder.appending(QStringLiteral("kivo.socket")).path();
}

bool InstanceChannel::askToOpen(const QString& address, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    socket.connectToServer(address);
    if (!socket.waitForConnected(static_cast<int>(deadline.remainingTime()))) {
        return false;
    }
    socket.write(openCommand);
    if (!socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime()))) {
        return false;
    }
    QByteArray answer;
    while (answer.size() < acknowledgement.size()) {
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
            break;
        }
        answer += socket.read(acknowledgement.size() - answer.size());
    }
    return answer == acknowledgement;
}

bool InstanceChannel::listen(const QString& address) {
    {
        QLocalSocket probe;
        probe.connectToServer(address);
        if (probe.waitForConnected(probeTimeoutMs)) {
            return false;
        }
    }
    // Nothing answers: a socket file still there was left by an instance that ended without removing
    // it. Anything else at that path is not ours to remove.
    struct stat info {};
    const QByteArray native = QFile::encodeName(address);
    if (::lstat(native.constData(), &info) == 0 && (!S_ISSOCK(info.st_mode) || ::unlink(native.constData()) != 0)) {
        return false;
    }
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_.listen(address)) {
        return false;
    }
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* connection = server_.nextPendingConnection()) {
            reportingFailure([&] { serve(connection); }, [connection](const QString&) { drop(connection); });
        }
    });
    return true;
}

void InstanceChannel::serve(QLocalSocket* connection) {
    if (!fromThisUser(*connection)) {
        drop(connection);
        return;
    }
    connect(connection, &QLocalSocket::disconnected, connection, &QObject::deleteLater);
    QTimer::singleShot(idleTimeoutMs, connection, [connection] { drop(connection); });
    connect(connection, &QLocalSocket::readyRead, this, [this, connection] {
        // From the event loop: a request that fails on the way is dropped unanswered, as a malformed
        // one is.
        reportingFailure([&] { answer(connection); }, [connection](const QString&) { drop(connection); });
    });
}

void InstanceChannel::answer(QLocalSocket* connection) {
    // Exactly the one command: any other byte, or one more, ends the connection without effect.
    const QByteArray received = connection->peek(openCommand.size() + 1);
    if (received.size() > openCommand.size() || !openCommand.startsWith(received)) {
        drop(connection);
        return;
    }
    if (received.size() < openCommand.size()) {
        return;
    }
    connection->readAll();
    Q_EMIT openRequested();
    connection->write(acknowledgement);
    connection->disconnectFromServer();
}

} // namespace kivo

#include "moc_instance_channel.cpp"
