#pragma once

#include <QString>

#include <optional>

// The notes a request's record carries: why it failed, or what last changed it. Stored in English
// like every text the engine keeps, and each kept once here, so that the engine writes them and the
// interface's translation tables follow them. A failure says what went wrong where the client could
// tell (the provider's status, the network, the clock, the answer), never only that something did.
namespace kivo::AINotes {

inline QString quotaExhausted() {
    return QStringLiteral("Provider quota exhausted. Online AI paused until tomorrow; no retry or paid fallback.");
}

// The provider answered with a status other than 200 or 429. The status is part of the text; the
// interface reads it back (rejectedStatus) to say what that status means.
inline QString rejected(int status) {
    return QStringLiteral("Gemini rejected this request (HTTP %1). No retry. Check Free Tier key/model access in "
                          "Settings.")
        .arg(status);
}

// The status a note of rejected() names; none for any other text.
std::optional<int> rejectedStatus(const QString& note);

inline QString cancelled() {
    return QStringLiteral("Request cancelled. It may already have reached Google; reserved usage is retained.");
}

inline QString unreachable() {
    return QStringLiteral("Network unreachable. The request was not sent and does not count toward today's limit.");
}

inline QString timedOut() {
    return QStringLiteral("Gemini did not answer in time. Nothing changed; no automatic retry.");
}

inline QString connectionLost() {
    return QStringLiteral(
        "The connection to Gemini broke before the whole answer arrived. Nothing changed; no automatic retry.");
}

inline QString answerTooLarge() {
    return QStringLiteral(
        "Gemini's answer was larger than Kivo accepts (256 KB). Nothing changed; no automatic retry.");
}

// The whole answer came, compressed, and would not unpack within the size Kivo accepts: a few
// kilobytes that unpack to far more, or data that does not unpack at all.
inline QString answerNotUnpacked() {
    return QStringLiteral("Gemini's compressed answer could not be unpacked within the 256 KB Kivo accepts. Nothing "
                          "changed; no automatic retry.");
}

inline QString invalidAnswer() {
    return QStringLiteral("Gemini's answer was not a valid suggestion. Nothing changed; no automatic retry.");
}

// The answer was about a version of the file that is no longer on disk.
inline QString fileChangedAfterUpload() {
    return QStringLiteral("File changed after upload. Its AI suggestion was discarded.");
}

// What no more precise note covers: the advice could not be saved.
inline QString failed() {
    return QStringLiteral(
        "AI request failed or returned an invalid/stale suggestion. Nothing changed; no automatic retry.");
}

inline QString automaticFailure() {
    return QStringLiteral(
        "Could not prepare/send automatically. Check settings or attach an exported PNG/JPG. No automatic retry.");
}

inline QString interrupted() {
    return QStringLiteral("Interrupted request. No automatic retry; its reserved usage is retained.");
}

inline QString renamed() {
    return QStringLiteral("Renamed through the reviewed plan. Undo is available in History.");
}

} // namespace kivo::AINotes
