#include "app/desktop/instance_channel.h"

#include "app/engine_link/data_folder.h"
#include "core/base/errors.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLocalSocket>
#include <QTimer>

#include <sys/socket.h>
#include <unistd.h>

namespace kivo {

namespace {

const QByteArray openCommand = QByteArrayLiteral("kivo-open\n");
const QByteArray acknowledgement = QByteArrayLiteral("ok\n");
// A live instance accepts at once.
constexpr int probeTimeoutMs = 1000;
// A peer that connects and stays silent is dropped after this long.
constexpr int idleTimeoutMs = 5000;

// A name in the abstract namespace is open to every user of the machine, so each side asks the kernel
// who is at the other end: nothing run by another user can reach the program, nor answer for it.
bool ofThisUser(const QLocalSocket& connection) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(static_cast<int>(connection.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
           peer.uid == ::geteuid();
}

void drop(QLocalSocket* connection) {
    connection->abort();
    connection->deleteLater();
}

// The folder as the file system knows it, so that a launch through a linked data home finds the same
// channel: the folder itself once it exists, else its parent's real path and its name.
QString realPath(const FilePath& folder) {
    if (const QString real = QFileInfo(folder.path()).canonicalFilePath(); !real.isEmpty()) {
        return real;
    }
    const QString parent = QFileInfo(folder.parent().path()).canonicalFilePath();
    return parent.isEmpty() ? folder.path() : parent + u'/' + folder.name();
}

} // namespace

QString InstanceChannel::addressFor(const FilePath& dataFolder) {
    const QByteArray digest = QCryptographicHash::hash(realPath(dataFolder).toUtf8(), QCryptographicHash::Sha256);
    return QStringLiteral("kivo-%1-%2").arg(::geteuid()).arg(QString::fromLatin1(digest.toHex().left(32)));
}

QString InstanceChannel::defaultAddress() {
    // Not the session's runtime folder: a launch without $XDG_RUNTIME_DIR (from a shell of another
    // session, a service, a terminal under su) looked for the channel elsewhere than one with it, and
    // started a second, locked program beside the first. Nor a file in the data folder: where that
    // folder could not be written, no channel was opened and every launch started a program of its own.
    // Without a home there is no data folder, and every such launch of the user shares one name.
    const std::optional<FilePath> folder = dataFolderLocation();
    return folder ? addressFor(*folder) : QStringLiteral("kivo-%1").arg(::geteuid());
}

bool InstanceChannel::askToOpen(const QString& address, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    socket.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
    socket.connectToServer(address);
    if (!socket.waitForConnected(static_cast<int>(deadline.remainingTime())) || !ofThisUser(socket)) {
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
        probe.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
        probe.connectToServer(address);
        if (probe.waitForConnected(probeTimeoutMs)) {
            return false;
        }
    }
    server_.setSocketOptions(QLocalServer::AbstractNamespaceOption);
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
    if (!ofThisUser(*connection)) {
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
