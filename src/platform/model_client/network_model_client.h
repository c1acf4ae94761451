#pragma once

#include "core/ai/model_client.h"

#include <QString>
#include <QThread>

#include <chrono>

namespace kivo {

// Where and how patiently the client talks to the model. The application always uses production();
// a test points a client at its own server on the loopback address with shorter time-outs.
struct ModelTransport {
    QString baseAddress;
    // Longest silence while waiting for the head or for more of the body.
    std::chrono::milliseconds idleTimeout;
    // Longest time the whole request may take.
    std::chrono::milliseconds totalTimeout;

    static ModelTransport production();
};

// The model client over Qt Network. Each request gets an access manager of its own, so no connection,
// cookie, cache or credential is shared between requests; redirects are never followed (they would
// carry the key to another address), nothing is stored or reused, and the answer is capped at
// ModelPayload::largestResponseBytes. The requests run on a thread of the client's own; the client
// logs nothing, least of all the key.
class NetworkModelClient final : public ModelClient {
public:
    // The provider's own address, through whatever proxy the system sets.
    NetworkModelClient();
    // Tests only: the transport's address, always without a proxy, so that a proxy set in the
    // environment cannot carry loopback traffic elsewhere. Throws std::invalid_argument for an address
    // that is neither https nor http on 127.0.0.1 or ::1: the key would cross a network in the clear.
    explicit NetworkModelClient(ModelTransport transport);
    // Requests still on their way end as cancelled.
    ~NetworkModelClient() override;

    NetworkModelClient(const NetworkModelClient&) = delete;
    NetworkModelClient& operator=(const NetworkModelClient&) = delete;

    ModelCall send(const QByteArray& body, const QString& key) override;

private:
    NetworkModelClient(ModelTransport transport, bool direct);

    ModelTransport transport_;
    bool direct_;
    QThread thread_;
    // Lives on thread_ and owns the requests in flight.
    QObject* requests_;
};

} // namespace kivo
