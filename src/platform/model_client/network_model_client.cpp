#include "platform/model_client/network_model_client.h"

#include "core/ai/model_payload.h"

#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPromise>
#include <QTimer>
#include <QUrl>

#include <memory>
#include <optional>
#include <stdexcept>

namespace kivo {

namespace {

// The provider's name for the header that carries the key. The key goes there and nowhere else,
// never into the address, where proxies and servers log it.
constexpr char keyHeader[] = "x-goog-api-key";
constexpr qsizetype largestAnswer = ModelPayload::largestResponseBytes;

// The outcome's one writer. Whatever happens to the request (settled, dropped with the client before
// it started), the future finishes with exactly one outcome: unsettled means cancelled.
class OutcomePromise {
public:
    OutcomePromise() { promise_.start(); }
    ~OutcomePromise() { settle(ModelCancelled{}); }
    OutcomePromise(const OutcomePromise&) = delete;
    OutcomePromise& operator=(const OutcomePromise&) = delete;

    QFuture<ModelOutcome> future() { return promise_.future(); }
    bool settled() const { return settled_; }
    void settle(const ModelOutcome& outcome) {
        if (settled_) {
            return;
        }
        settled_ = true;
        promise_.addResult(outcome);
        promise_.finish();
    }

private:
    QPromise<ModelOutcome> promise_;
    bool settled_ = false;
};

class ModelExchange;

// Shared by a call's cancel handle, which any thread may use at any time, and its exchange, which
// lives on the client's thread and may be gone already.
struct CallControl {
    QMutex mutex;
    bool cancelled = false;
    ModelExchange* exchange = nullptr; // set while the exchange runs

    void cancel();
};

// What the head of an answer settles: none for a 200 answer whose body is still to be read. Decided
// from the status itself, never from Qt's error kind, which turns some statuses into errors of its own.
std::optional<ModelOutcome> judgeHead(const QVariant& status, const QVariant& declaredLength) {
    if (!status.isValid()) {
        return ModelFailure::invalidResponse();
    }
    const int code = status.toInt();
    if (code == 429) {
        return ModelFailure::quota();
    }
    if (code != 200) {
        return ModelFailure::rejected(code);
    }
    if (declaredLength.isValid() && declaredLength.toLongLong() > largestAnswer) {
        return ModelFailure::tooLarge();
    }
    return std::nullopt;
}

// The errors Qt reports when the connection to the provider (or to the proxy on the way) could not be
// made or secured: the name did not resolve, the connection was refused or had no route (which Qt
// reports as an unknown network error), the TLS handshake failed. The request itself never left then,
// as long as none of its body was written: the caller checks that too, because the unknown network
// error also covers failures later on. A time-out is not among them: it may come after the request
// arrived.
bool neverReachedService(QNetworkReply::NetworkError error) {
    switch (error) {
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::SslHandshakeFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
        return true;
    default:
        return false;
    }
}

// One request: its own access manager and reply, released together when it ends.
class ModelExchange final : public QObject {
public:
    ModelExchange(QObject* parent, std::shared_ptr<CallControl> control, std::shared_ptr<OutcomePromise> outcome)
        : QObject(parent), control_(std::move(control)), outcome_(std::move(outcome)) {}

    ~ModelExchange() override {
        {
            const QMutexLocker lock(&control_->mutex);
            control_->exchange = nullptr;
        }
        // Deleting the reply ends whatever is left of its transfer (see end()).
        if (reply_ != nullptr) {
            reply_->disconnect(this);
            delete reply_;
        }
    }

    void start(const ModelTransport& transport, bool direct, const QByteArray& body, const QByteArray& key) {
        {
            const QMutexLocker lock(&control_->mutex);
            if (control_->cancelled) {
                outcome_->settle(ModelCancelled{});
                deleteLater();
                return;
            }
            control_->exchange = this;
        }
        // Nothing of one request is kept for the next: a new manager, with neither cache nor
        // credentials, whose cookie jar is never read or written.
        manager_ = new QNetworkAccessManager(this);
        manager_->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
        manager_->setAutoDeleteReplies(false);
        if (direct) {
            manager_->setProxy(QNetworkProxy::NoProxy);
        }

        QNetworkRequest request(ModelPayload::endpoint(transport.baseAddress));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        request.setRawHeader(keyHeader, key);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
        request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
        request.setTransferTimeout(int(transport.idleTimeout.count()));
        // Qt unpacks a compressed answer by itself and refuses one that unpacks out of all proportion
        // (a compression bomb) once it has unpacked this much: no more than the cap is ever unpacked.
        request.setDecompressedSafetyCheckThreshold(largestAnswer);

        reply_ = manager_->post(request, body);
        connect(reply_, &QNetworkReply::metaDataChanged, this, &ModelExchange::onHead);
        connect(reply_, &QNetworkReply::readyRead, this, &ModelExchange::onBody);
        connect(reply_, &QNetworkReply::finished, this, [this] { end(finishedOutcome()); });
        connect(reply_, &QNetworkReply::uploadProgress, this,
                [this](qint64 sent, qint64) { bodySent_ = bodySent_ || sent > 0; });

        totalTimer_.setSingleShot(true);
        connect(&totalTimer_, &QTimer::timeout, this, [this] {
            // Untranslated: a transport failure's description is for diagnosis; the engine tells the
            // user by its kind.
            end(ModelTransportFailure{ModelTransportFailure::Kind::timedOut,
                                      QStringLiteral("The model did not answer within the time allowed.")});
        });
        totalTimer_.start(transport.totalTimeout);
    }

    void cancelByCaller() { end(ModelCancelled{}); }

private:
    // Settles the outcome the moment it is known and lets the reply go: nothing more of the answer is
    // read. The reply is deleted, never aborted: Qt fails some answers by itself as they arrive (a 401
    // is an error of its own to Qt), and an abort that meets such a failure makes Qt report a second
    // error and warn, while deleting a reply ends its transfer without one. Deleted later, with the
    // exchange: this may run inside one of the reply's own signals.
    void end(const ModelOutcome& outcome) {
        if (ended_) {
            return;
        }
        ended_ = true;
        totalTimer_.stop();
        reply_->disconnect(this);
        outcome_->settle(outcome);
        deleteLater();
    }

    void onHead() {
        if (headJudged_) {
            return;
        }
        headJudged_ = true;
        if (auto outcome = judgeHead(reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute),
                                     reply_->header(QNetworkRequest::ContentLengthHeader))) {
            end(*outcome);
        }
    }

    void onBody() {
        onHead();
        if (!ended_) {
            takeBody();
        }
    }

    // Reads at most one byte beyond the cap, so an oversized answer is never held whole.
    void takeBody() {
        answer_ += reply_->read(largestAnswer + 1 - answer_.size());
        if (answer_.size() > largestAnswer) {
            end(ModelFailure::tooLarge());
        }
    }

    ModelOutcome finishedOutcome() {
        const QVariant status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!headJudged_) {
            // No head at all: the connection failed or timed out before any answer.
            if (!status.isValid() && reply_->error() != QNetworkReply::NoError) {
                if (neverReachedService(reply_->error()) && !bodySent_) {
                    return ModelUnreachable{reply_->errorString()};
                }
                return transportFailure();
            }
            headJudged_ = true;
            if (auto outcome = judgeHead(status, reply_->header(QNetworkRequest::ContentLengthHeader))) {
                return *outcome;
            }
        }
        // Qt refused the content of a 200 answer that arrived whole: it would not unpack within the
        // threshold set in start(), or not at all. Qt's text does not tell the two apart.
        if (reply_->error() == QNetworkReply::UnknownContentError) {
            return ModelFailure::notUnpacked();
        }
        // A 200 answer whose transfer broke off (idle time-out, lost connection) is no answer.
        if (reply_->error() != QNetworkReply::NoError) {
            return transportFailure();
        }
        takeBody();
        if (answer_.size() > largestAnswer) {
            return ModelFailure::tooLarge();
        }
        if (cutShort()) {
            return ModelTransportFailure{ModelTransportFailure::Kind::broken, // Untranslated: for diagnosis.
                                         QStringLiteral("The answer ended before its declared length.")};
        }
        return answer_;
    }

    // The reply failed by itself. The client never aborts a reply (see end()), so a cancellation is
    // Qt's own: it ends a transfer that stays silent beyond its transfer time-out that way.
    ModelTransportFailure transportFailure() const {
        const QNetworkReply::NetworkError error = reply_->error();
        const bool timedOut = error == QNetworkReply::TimeoutError || error == QNetworkReply::OperationCanceledError;
        return {timedOut ? ModelTransportFailure::Kind::timedOut : ModelTransportFailure::Kind::broken,
                reply_->errorString()};
    }

    // Whether the connection closed before the body's declared length arrived. Qt may end such a reply
    // without an error: when it reads the close only after the bytes before it, it takes the close for
    // the end of an answer that declared no length. A declared length counts the bytes as sent, so a
    // body in a content coding (which Qt decodes) is not held against it.
    bool cutShort() const {
        bool declared = false;
        const qint64 length = reply_->header(QNetworkRequest::ContentLengthHeader).toLongLong(&declared);
        const QByteArray coding = reply_->rawHeader("Content-Encoding").trimmed().toLower();
        return declared && (coding.isEmpty() || coding == "identity") && answer_.size() < length;
    }

    std::shared_ptr<CallControl> control_;
    std::shared_ptr<OutcomePromise> outcome_;
    QNetworkAccessManager* manager_ = nullptr; // a child: goes with the exchange
    QNetworkReply* reply_ = nullptr;
    QTimer totalTimer_;
    bool headJudged_ = false;
    bool ended_ = false;
    QByteArray answer_;
    bool bodySent_ = false; // some of the body has been written to the connection
};

void CallControl::cancel() {
    const QMutexLocker lock(&mutex);
    cancelled = true;
    if (exchange != nullptr) {
        // Queued to the exchange's own thread; dropped if the exchange is deleted first, which it
        // cannot be while this lock is held.
        QMetaObject::invokeMethod(
            exchange, [running = exchange] { running->cancelByCaller(); }, Qt::QueuedConnection);
    }
}

// Plain http only ever reaches this machine: a mistaken transport must not send the key in the clear.
ModelTransport checked(ModelTransport transport) {
    const QUrl base(transport.baseAddress);
    const bool loopback = base.host() == QLatin1String("127.0.0.1") || base.host() == QLatin1String("::1");
    if (!base.isValid() ||
        !(base.scheme() == QLatin1String("https") || (base.scheme() == QLatin1String("http") && loopback))) {
        // Untranslated: a fault in how the program is set up, never in what a user does.
        throw std::invalid_argument("the model's address must be https, or http on the loopback address");
    }
    return transport;
}

} // namespace

ModelTransport ModelTransport::production() {
    return {QString::fromLatin1(ModelPayload::baseAddress), std::chrono::seconds(45), std::chrono::seconds(60)};
}

NetworkModelClient::NetworkModelClient() : NetworkModelClient(ModelTransport::production(), false) {}

NetworkModelClient::NetworkModelClient(ModelTransport transport)
    : NetworkModelClient(checked(std::move(transport)), true) {}

NetworkModelClient::NetworkModelClient(ModelTransport transport, bool direct)
    : transport_(std::move(transport)), direct_(direct), requests_(new QObject) {
    thread_.setObjectName(QStringLiteral("Kivo model client")); // Untranslated: seen by debuggers only.
    requests_->moveToThread(&thread_);
    // Requests still running go with their owner when the thread ends, each one cancelled.
    QObject::connect(&thread_, &QThread::finished, requests_, &QObject::deleteLater);
    thread_.start();
}

NetworkModelClient::~NetworkModelClient() {
    thread_.quit();
    thread_.wait();
}

ModelCall NetworkModelClient::send(const QByteArray& body, const QString& key) {
    auto outcome = std::make_shared<OutcomePromise>();
    auto control = std::make_shared<CallControl>();
    ModelCall call{outcome->future(), [control] { control->cancel(); }};
    QMetaObject::invokeMethod(
        requests_,
        [requests = requests_, transport = transport_, direct = direct_, body, key = key.toUtf8(),
         control = std::move(control), outcome = std::move(outcome)] {
            (new ModelExchange(requests, control, outcome))->start(transport, direct, body, key);
        },
        Qt::QueuedConnection);
    return call;
}

} // namespace kivo
