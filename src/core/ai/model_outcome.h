#pragma once

#include <QByteArray>
#include <QString>

#include <variant>

namespace kivo {

// What the model's provider answered when it did not give an answer to read. It carries no text of
// its own: the engine turns each case into a note and, by its kind, a pause or a settings change.
struct ModelFailure {
    enum class Kind { rejected, quota, invalidResponse };

    Kind kind = Kind::invalidResponse;
    int status = 0; // the HTTP status of a rejection; 0 otherwise

    static ModelFailure rejected(int status) { return {Kind::rejected, status}; }
    static ModelFailure quota() { return {Kind::quota, 0}; }
    static ModelFailure invalidResponse() { return {Kind::invalidResponse, 0}; }

    bool operator==(const ModelFailure&) const = default;
};

// The request never got an answer, though it may have reached the provider: a time-out, a broken
// transfer. The description is the network layer's own and is for diagnosis only.
struct ModelTransportFailure {
    QString description;

    bool operator==(const ModelTransportFailure&) const = default;
};

// The request never reached the provider: the name did not resolve, the connection was refused or had
// no route, or the secure channel failed before anything was sent. Nothing of it was used up there.
// The description is the network layer's own and is for diagnosis only.
struct ModelUnreachable {
    QString description;

    bool operator==(const ModelUnreachable&) const = default;
};

// The caller cancelled the request. It may still have reached the provider.
struct ModelCancelled {
    bool operator==(const ModelCancelled&) const = default;
};

// How one request to the model ended: the answer's bytes (status 200, within the size cap), or why not.
using ModelOutcome = std::variant<QByteArray, ModelFailure, ModelTransportFailure, ModelUnreachable, ModelCancelled>;

} // namespace kivo
