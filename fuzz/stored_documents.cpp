// Arbitrary bytes as every document the program reads back from its data folder, and as a folder
// grant's record. Reading may refuse the bytes (a DecodeError), nothing else: any other exception,
// sanitizer report or crash is a fault. A document that reads must also write out, and what it writes
// must read back to the very same bytes, so nothing that was read turns into something else on the
// next save.

#include "core/ai/ai_state.h"
#include "core/base/instant.h"
#include "core/base/json_codec.h"
#include "core/engine/folder_bookmark.h"
#include "core/models/app_state.h"
#include "core/operations/history_index.h"
#include "core/operations/journal_entry.h"
#include "core/operations/recovery_note.h"
#include "core/studio/app_temporary_storage.h"
#include "core/studio/studio_state.h"
#include "core/studio/workspace_session.h"
#include "core/studio/zip_cleanup_ledger.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>

namespace {

using namespace kivo;

[[noreturn]] void fault(const char* what) {
    std::fprintf(stderr, "stored document fault: %s\n", what);
    std::abort();
}

// What the program does with a document right after reading it at start-up.
template <class Document>
void use(Document&) {}

void use(AppState& state) {
    (void)state.settings.thresholds.valid();
    for (const Association& association : state.learning.associations) (void)association.strength();
}

void use(JournalDocument& journal) {
    (void)HistoryIndex::build(journal.entries);
}

void use(StudioState& studio) {
    (void)studio.valid();
}

void use(AIState& ai) {
    if (ai.valid()) (void)ai.failInterruptedRequests();
}

template <class Document>
void read(const json::Json& parsed) {
    std::optional<Document> document;
    try {
        document = json::fromJson<Document>(parsed);
    } catch (const json::DecodeError&) {
        return;
    }
    use(*document);
    const QByteArray written = json::encodeDocument(*document);
    QByteArray rewritten;
    try {
        rewritten = json::encodeDocument(json::decodeDocument<Document>(written));
    } catch (const json::DecodeError&) {
        fault("a document the program wrote does not read back");
    }
    if (rewritten != written) fault("a document changes between two saves");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    // Grant records arrive as bytes, not JSON text: the stored Base64 decodes to anything.
    (void)FolderBookmark::resolve(bytes);

    json::Json parsed;
    try {
        parsed = json::parse(bytes);
    } catch (const json::DecodeError&) {
        return 0;
    }
    read<AppState>(parsed);
    read<JournalDocument>(parsed);
    read<StudioState>(parsed);
    read<AIState>(parsed);
    read<std::map<QString, Instant>>(parsed);
    read<std::optional<ZipCleanupLedger>>(parsed);
    read<WorkspaceSession>(parsed);
    read<PrivateHandoffMarker>(parsed);
    read<OwedNoticesDocument>(parsed);
    return 0;
}
