/*
 * Plays an HTTP server on a loopback port that gives scripted answers. The listener and its
 * connections live on a thread of the server's own, so a mutex guards the script, the hook and the
 * request log that callers reach from theirs. A connection gathers bytes until a request is
 * complete, hands it to arrived(), which logs it and picks the answer, then sends head and body
 * from timers without blocking other connections.
 */
#include "support/fake_model_server.h"

#include <QHostAddress>
#include <QMutexLocker>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <stdexcept>

namespace kivo::testing {

// The first header of that name wins, in any letter case; nullopt tells a missing header from an
// empty one.
std::optional<QByteArray> FakeRequest::header(const QByteArray& name) const {
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            return value;
        }
    }
    return std::nullopt;
}

// One client connection on the server's thread: reads requests one after the other and plays each
// one's scripted answer.
class FakeModelConnection : public QObject {
public:
    // The socket is the parent, so deleting it after a disconnect also drops this connection's
    // pending timers.
    FakeModelConnection(QTcpSocket* socket, FakeModelServer& server)
        : QObject(socket), socket_(socket), server_(server) {
        connect(socket, &QTcpSocket::readyRead, this, [this] {
            buffer_ += socket_->readAll();
            takeRequest();
        });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

private:
    void takeRequest() {
        // One answer at a time: bytes of a further request stay in the buffer until sendBody() is
        // done and calls back here.
        if (answering_) {
            return;
        }
        const qsizetype headEnd = buffer_.indexOf("\r\n\r\n");
        if (headEnd < 0) {
            return;
        }
        FakeRequest request;
        const QList<QByteArray> lines = buffer_.left(headEnd).split('\n');
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        request.method = requestLine.value(0);
        request.target = requestLine.value(1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0) {
                request.headers.append({lines[i].left(colon).trimmed(), lines[i].mid(colon + 1).trimmed()});
            }
        }
        const qsizetype length = request.header("Content-Length").value_or("0").toLongLong();
        // The 4 counts the bytes that end the head: with headEnd at 50 and a length of 10, nothing
        // is taken before 64 bytes are there.
        if (buffer_.size() < headEnd + 4 + length) {
            return;
        }
        request.body = buffer_.mid(headEnd + 4, length);
        buffer_.remove(0, headEnd + 4 + length);

        answering_ = true;
        const FakeAnswer answer = server_.arrived(request);
        // Neither a hang-up nor a silent answer clears answering_, so this connection takes no
        // further request.
        if (answer.hangUp) {
            socket_->disconnectFromHost();
        } else if (!answer.silent) {
            QTimer::singleShot(answer.headDelay, this, [this, answer] {
                sendHead(answer);
                sendBody(answer, 0);
            });
        }
    }

    void sendHead(const FakeAnswer& answer) {
        QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + " Scripted\r\n";
        for (const auto& [name, value] : answer.headers) {
            head += name + ": " + value + "\r\n";
        }
        switch (answer.framing) {
        case FakeAnswer::Framing::declaredLength:
            // A scripted length wins over the real size: 100 declared for a 40-byte body leaves
            // the client expecting 60 more.
            head +=
                "Content-Length: " + QByteArray::number(answer.declaredLength.value_or(answer.body.size())) + "\r\n";
            break;
        case FakeAnswer::Framing::chunked:
            head += "Transfer-Encoding: chunked\r\n";
            break;
        case FakeAnswer::Framing::untilClose:
            head += "Connection: close\r\n";
            break;
        }
        socket_->write(head + "\r\n");
    }

    void sendBody(const FakeAnswer& answer, qsizetype offset) {
        // With pieceBytes at 4, a 10-byte body goes out as 4, 4 and 2 bytes; at zero the rest goes
        // at once.
        const QByteArray piece = answer.body.mid(offset, answer.pieceBytes > 0 ? answer.pieceBytes : -1);
        if (!piece.isEmpty()) {
            const bool chunked = answer.framing == FakeAnswer::Framing::chunked;
            socket_->write(chunked ? QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n" : piece);
        }
        offset += piece.size();
        if (offset < answer.body.size()) {
            QTimer::singleShot(answer.pieceDelay, this, [this, answer, offset] { sendBody(answer, offset); });
            return;
        }
        if (answer.stallAfterBody) {
            return;
        }
        // Comes before the last chunk is written, so a chunked answer closed here never gets its
        // end mark.
        if (answer.closeAfterBody || answer.framing == FakeAnswer::Framing::untilClose) {
            socket_->disconnectFromHost();
            return;
        }
        if (answer.framing == FakeAnswer::Framing::chunked) {
            socket_->write("0\r\n\r\n");
        }
        answering_ = false;
        // The next request may already be in the buffer, and no readyRead would come for it.
        takeRequest();
    }

    QTcpSocket* socket_;
    FakeModelServer& server_;
    QByteArray buffer_;
    bool answering_ = false;
};

FakeModelServer::FakeModelServer() : listener_(new QTcpServer) {
    listener_->moveToThread(&thread_);
    // The listener takes its connections with it when the thread ends.
    QObject::connect(&thread_, &QThread::finished, listener_, &QObject::deleteLater);
    QObject::connect(listener_, &QTcpServer::newConnection, listener_, [this] {
        while (QTcpSocket* socket = listener_->nextPendingConnection()) {
            new FakeModelConnection(socket, *this);
        }
    });
    thread_.start();
    // Blocks until the thread has tried to listen, so port_ is settled before it is read below;
    // port 0 lets the system choose a free one.
    QMetaObject::invokeMethod(
        listener_,
        [this] {
            if (listener_->listen(QHostAddress::LocalHost, 0)) {
                port_ = listener_->serverPort();
            }
        },
        Qt::BlockingQueuedConnection);
    if (port_ == 0) {
        // A constructor that throws runs no destructor, so the thread is ended here before its
        // QThread is destroyed.
        thread_.quit();
        thread_.wait();
        throw std::runtime_error("the fake model server could not listen on 127.0.0.1");
    }
}

FakeModelServer::~FakeModelServer() {
    thread_.quit();
    thread_.wait();
}

QString FakeModelServer::baseAddress() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(port_);
}

void FakeModelServer::script(std::vector<FakeAnswer> answers) {
    const QMutexLocker lock(&mutex_);
    answers_ = std::move(answers);
}

// The hook runs on the server's thread before the answer is sent, so a hook that waits holds the
// answer back.
void FakeModelServer::onRequest(std::function<void(const FakeRequest&)> hook) {
    const QMutexLocker lock(&mutex_);
    hook_ = std::move(hook);
}

std::vector<FakeRequest> FakeModelServer::requests() const {
    const QMutexLocker lock(&mutex_);
    return requests_;
}

FakeAnswer FakeModelServer::arrived(const FakeRequest& request) {
    std::function<void(const FakeRequest&)> hook;
    FakeAnswer answer;
    {
        const QMutexLocker lock(&mutex_);
        const std::size_t index = requests_.size();
        requests_.push_back(request);
        hook = hook_;
        if (!answers_.empty()) {
            // With two answers scripted, the third request gets the second again. The index counts
            // all requests since construction, and script() does not reset it.
            answer = answers_[std::min(index, answers_.size() - 1)];
        } else {
            answer.body = "{}";
        }
    }
    // Outside the lock: the hook may ask the server what it saw.
    if (hook) {
        hook(request);
    }
    return answer;
}

} // namespace kivo::testing
