#pragma once

#include "core/ai/ai_draft.h"
#include "core/ai/ai_state.h"
#include "core/ai/model_outcome.h"
#include "core/engine/access_session.h"
#include "core/engine/ai_preparation.h"
#include "core/engine/ai_request.h"
#include "core/engine/engine_context.h"
#include "core/engine/engine_services.h"
#include "core/operations/plan.h"
#include "core/persistence/local_store.h"

#include <QByteArray>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>

namespace kivo {

// Online advice about files: its settings, the user's key, and the records of requests in
// "online-ai.json", which only this service writes. Every change of the document is saved before it is
// adopted; the key itself never leaves here except inside an AIRequest.
class OnlineAI {
public:
    // Loads the document; one that cannot be used leaves online AI unavailable (and the file as found)
    // while everything else works.
    OnlineAI(const FilePath& dataDirectory, const EngineServices& services, EngineContext& engine);

    // The settings and the key.
    Snapshot configureAI(const AIConfiguration& configuration);
    Snapshot saveAIKey(const QString& key);
    Snapshot useSessionAIKey(const QString& key);
    // Always drops the key held for the session and the stored one and switches online AI off; what
    // could not be done is an issue of the snapshot, never an error.
    Snapshot forgetAIKey();

    // One request to the model, in phases that each run as one engine call: the preview and the
    // network are waited for between them, off the engine thread, while other calls run. Each later
    // phase reads the online-AI state afresh and finds its record by id. Before a request is counted
    // every failure is thrown; after it, a failure becomes the note of the request's record.
    AIPreparation beginPrepareAI(const FileRecord& file);
    // `jpeg`: the exported picture the user attached, else the preview made of the file.
    AIDraft finishPrepareAI(const AIPreparation& preparation, const QByteArray& jpeg);
    // Counts the request and saves its started record before returning; a draft that retries a failed
    // record drops that record in the same save, which lets its saved version be sent once more.
    AIRequest beginSendAI(const AIDraft& draft);
    Snapshot finishSendAI(const AIRequest& request, const ModelOutcome& outcome);
    // The file the automatic mode tries next, or none when it should not try now.
    std::optional<FileRecord> automaticAICandidate();
    // Notes once per saved version that the automatic mode could not prepare or send the file, so it
    // never tries that version again.
    Snapshot recordAutomaticFailure(const FileRecord& file);

    // Acting on a record: the advice is never applied without the user.
    Snapshot dismissAI(const Uuid& recordID);
    OperationPlan aiRename(const Uuid& recordID, const QString& name);
    Snapshot acceptAIProject(const Uuid& recordID);

    // Records follow the files that completed operations moved; nothing is written while the document
    // is unusable.
    void follow(const OperationPlan& plan, const QSet<Uuid>& completed);
    // Puts the document and the key's presence into the snapshot.
    void describe(Snapshot& snapshot) const;

private:
    // The one way "online-ai.json" is written: refused while the loaded document is unusable, and the
    // state is adopted only once it is saved.
    void persist(AIState next);
    // Throws the first reason the file may not be sent now.
    void validateFile(const FileRecord& file, const AccessScope& scope) const;

    const EngineServices& services_;
    EngineContext& engine_;
    std::unique_ptr<LocalStore<AIState>> store_;
    AIState ai_;
    bool hasKey_ = false;
    std::optional<QString> sessionKey_;
    std::optional<QString> storageIssue_;
};

} // namespace kivo
