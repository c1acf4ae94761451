#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QPair>
#include <QString>
#include <QThread>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

class QTcpServer;

namespace kivo::testing {

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

// How the fake model server answers one request.
struct FakeAnswer {
    enum class Framing {
        declaredLength, // Content-Length (the body's size unless declaredLength says otherwise)
        chunked,        // Transfer-Encoding: chunked, one chunk per piece
        untilClose,     // neither: the body ends when the server closes the connection
    };

    int status = 200;
    // Sent after the status line, in order (Set-Cookie, Location, WWW-Authenticate ...).
    HeaderList headers;
    QByteArray body;
    Framing framing = Framing::declaredLength;
    std::optional<qint64> declaredLength;
    // Never answers at all: the request hangs until the client gives up.
    bool silent = false;
    // Closes the connection as soon as the request has arrived, without a word.
    bool hangUp = false;
    std::chrono::milliseconds headDelay{0};
    // The body fed in pieces of this many bytes with a pause between them; 0 sends it at once.
    qsizetype pieceBytes = 0;
    std::chrono::milliseconds pieceDelay{0};
    // After the body, send nothing more and keep the connection open (no closing chunk, no close).
    bool stallAfterBody = false;
    // After the body, close the connection (a body shorter than its declared length is cut short).
    bool closeAfterBody = false;
};

// One request as the server read it.
struct FakeRequest {
    QByteArray method;
    QByteArray target;
    HeaderList headers;
    QByteArray body;

    // The value of the first header of that name, compared without case.
    std::optional<QByteArray> header(const QByteArray& name) const;
};

// A stand-in for the hosted model: HTTP/1.1 on 127.0.0.1 at a port the system picks, served from a
// thread of its own, so a test may wait on its client while the server answers. It answers requests in
// arrival order with the scripted answers (the last one again for any further request) and records
// every request. Destroying it closes every connection and stops the thread.
class FakeModelServer {
public:
    FakeModelServer();
    ~FakeModelServer();
    FakeModelServer(const FakeModelServer&) = delete;
    FakeModelServer& operator=(const FakeModelServer&) = delete;

    // "http://127.0.0.1:PORT"
    QString baseAddress() const;
    void script(std::vector<FakeAnswer> answers);
    // Runs on the server's thread as each request arrives, before it is answered.
    void onRequest(std::function<void(const FakeRequest&)> hook);
    std::vector<FakeRequest> requests() const;

private:
    friend class FakeModelConnection;
    // Called on the server's thread: records the request and picks its answer.
    FakeAnswer arrived(const FakeRequest& request);

    QThread thread_;
    QTcpServer* listener_;
    quint16 port_ = 0;
    mutable QMutex mutex_;
    std::vector<FakeAnswer> answers_;
    std::function<void(const FakeRequest&)> hook_;
    std::vector<FakeRequest> requests_;
};

} // namespace kivo::testing
