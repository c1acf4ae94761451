#pragma once

#include <QByteArray>
#include <QString>

#include <variant>

namespace kivo {

// What the model's provider answered when it did not give an answer to read. It carries no text of
// its own: the engine turns each case into a note and, by its kind, a pause or a settings change.
struct ModelFailure {
    // tooLarge: the answer was longer than ModelPayload::largestResponseBytes, declared or as it came;
    // notUnpacked: the whole answer came compressed and would not unpack within that size (a
    // compression bomb, or data that does not unpack at all); invalidResponse: the answer was no HTTP
    // answer at all.
    enum class Kind { rejected, quota, invalidResponse, tooLarge, notUnpacked };

    Kind kind = Kind::invalidResponse;
    int status = 0; // the HTTP status of a rejection; 0 otherwise

    static ModelFailure rejected(int status) { return {Kind::rejected, status}; }
    static ModelFailure quota() { return {Kind::quota, 0}; }
    static ModelFailure invalidResponse() { return {Kind::invalidResponse, 0}; }
    static ModelFailure tooLarge() { return {Kind::tooLarge, 0}; }
    static ModelFailure notUnpacked() { return {Kind::notUnpacked, 0}; }

    // A rejection whose status says the key or the model is not usable as set up: nothing sent again
    // can succeed until the user has looked at the settings, so online AI is switched off.
    bool switchesOff() const {
        return kind == Kind::rejected && (status == 400 || status == 401 || status == 403 || status == 404);
    }

    bool operator==(const ModelFailure&) const = default;
};

// The request never got an answer, though it may have reached the provider: the answer did not come
// in time, or the connection broke before all of it came. The description is the network layer's own
// and is for diagnosis only.
struct ModelTransportFailure {
    enum class Kind { timedOut, broken };

    Kind kind = Kind::broken;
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
