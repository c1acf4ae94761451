#pragma once

#include "core/ai/model_outcome.h"

#include <QByteArray>
#include <QFuture>
#include <QString>

#include <functional>

namespace kivo {

// One request on its way to the model.
struct ModelCall {
    // Always finishes, with exactly one outcome: it is never left pending and never cancelled itself
    // (a request is cancelled through `cancel`, never through this future).
    QFuture<ModelOutcome> outcome;
    // Ends the transfer; the outcome is then ModelCancelled unless it had already settled. Safe from
    // any thread, any number of times, also after the outcome or the client is gone.
    std::function<void()> cancel;
};

// The program's one way to talk to the hosted model: posts a finished request body with the user's
// key and hands back the answer. It keeps nothing between calls.
class ModelClient {
public:
    virtual ~ModelClient() = default;
    virtual ModelCall send(const QByteArray& body, const QString& key) = 0;
};

} // namespace kivo
