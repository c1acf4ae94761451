#pragma once

#include "core/ai/ai_project_context.h"
#include "core/ai/ai_record.h"
#include "core/base/uuid.h"
#include "core/models/file_record.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <cstdint>
#include <optional>
#include <vector>

// Everything the program says to the hosted model and everything it accepts back. Nothing here sends
// or stores anything: a refusal is a KivoError and leaves every file and document as it was, and the
// caller decides what to record. The model's answer is untrusted text and is only ever turned into an
// AIAdvice after every check below.
//
// One request is built and checked against one file, one list of offered projects and one known
// project: the answer is accepted only against the list that was offered.
namespace kivo::ModelPayload {

// The provider's own identifiers, sent exactly as it names them.
inline constexpr char model[] = "gemini-3.5-flash-lite";
inline constexpr char baseAddress[] = "https://generativelanguage.googleapis.com";

inline constexpr std::size_t largestProjectList = 50;
inline constexpr qsizetype largestProjectNameBytes = 256;
inline constexpr qsizetype largestPreviewBytes = 1'048'576;
inline constexpr qsizetype largestContextBytes = 24'000;
inline constexpr int largestOutputTokens = 2048;
inline constexpr qsizetype largestResponseBytes = 262'144;
inline constexpr qsizetype largestAnswerTextBytes = 16'000;
inline constexpr qsizetype largestStemBytes = 160;
inline constexpr qsizetype largestReasonCharacters = 500;

// The address of the model's "generateContent" call under `base` (scheme and host): the program
// passes baseAddress, a test of the client its own server.
QUrl endpoint(const QString& base);

// The compact JSON text that describes the file to the model: its name (never its path), the offered
// projects in the given order, and the known project's id or "unknown". Refuses more than 50
// projects, a name over 256 UTF-8 bytes, or a known project that is not offered.
QString context(const FileRecord& file, const std::vector<AIProjectContext>& projects,
                const std::optional<Uuid>& knownProject);

// The compact JSON request: the fixed instruction, the context and the JPEG preview, and the shape
// the answer must take, whose project choice is limited to the offered ids and "unknown". Refuses an
// empty preview or one over 1 MiB, and a context over 24,000 UTF-8 bytes.
QByteArray body(const QByteArray& jpeg, const QString& context, const std::vector<AIProjectContext>& projects);

// The provider's answer turned into advice for `file`, or refused. The suggested name is the model's
// stem with the file's own extension, letter case kept. Decoding errors pass through as
// json::DecodeError.
AIAdvice advice(const QByteArray& response, const FileRecord& file, const std::vector<AIProjectContext>& projects,
                const std::optional<Uuid>& knownProject);

} // namespace kivo::ModelPayload
