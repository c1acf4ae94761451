#include "core/ai/ai_eligibility.h"
#include "core/ai/ai_key_rules.h"
#include "core/ai/ai_notes.h"
#include "core/ai/model_payload.h"
#include "core/base/errors.h"
#include "core/base/path_safety.h"
#include "core/engine/online_ai.h"
#include "core/metadata/metadata.h"
#include "core/operations/operation_planner.h"
#include "core/studio/project_name_suggestions.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <variant>

namespace kivo {

namespace {

// After a failure the model is left alone for this long, so a broken answer or an unexpected refusal
// is never repeated at once.
constexpr double failurePause = 300;
// The automatic mode waits this long after any request before it sends the next.
constexpr double automaticSpacing = 20;
// A file touched more recently than this may still be being written.
constexpr double settledAge = 30;

QString notReadyText() {
    return QStringLiteral("Enable online AI and choose this approved folder in Settings first.");
}

std::vector<FilePath> approvedRoots(const AccessScope& scope) {
    std::vector<FilePath> roots = scope.watched;
    roots.insert(roots.end(), scope.homes.begin(), scope.homes.end());
    return roots;
}

AIRecord* findRecord(AIState& state, const Uuid& id) {
    const auto found = std::ranges::find(state.records, id, &AIRecord::id);
    return found == state.records.end() ? nullptr : &*found;
}

const AIRecord* suggestedRecord(const AIState& state, const Uuid& id) {
    const auto found = std::ranges::find_if(state.records, [&](const AIRecord& record) {
        return record.id == id && record.status == AIRecordStatus::suggested;
    });
    return found == state.records.end() ? nullptr : &*found;
}

Instant activity(const Project& project) {
    return project.lastActivity.value_or(project.createdAt);
}

// What the request `recordID` that brought no usable advice does to the document besides failing its
// record, and the record's note. `answerRefusal` is the note for an answer that came but gave no advice.
QString recordFailure(AIState& state, const Uuid& recordID, const ModelOutcome& outcome, const QString& answerRefusal,
                      Instant now, const QTimeZone& zone) {
    if (std::holds_alternative<ModelCancelled>(outcome)) {
        // The user stopped it; nothing is wrong with the provider, so nothing is paused.
        return AINotes::cancelled();
    }
    if (std::holds_alternative<ModelUnreachable>(outcome)) {
        // Nothing reached the provider, so none of its limits were touched: no pause meant for them,
        // and the caller takes the request off the day's count.
        return AINotes::unreachable();
    }
    if (const ModelFailure* failure = std::get_if<ModelFailure>(&outcome)) {
        switch (failure->kind) {
        case ModelFailure::Kind::quota:
            state.markQuotaExhausted(now, zone);
            return AINotes::quotaExhausted();
        case ModelFailure::Kind::rejected:
            if (failure->switchesOff()) {
                state.configuration.enabled = false;
                state.configuration.revision = newUuid();
                state.switchedOffBy = recordID;
            } else {
                state.pausedUntil = now + failurePause;
            }
            return AINotes::rejected(failure->status);
        case ModelFailure::Kind::tooLarge:
            state.pausedUntil = now + failurePause;
            return AINotes::answerTooLarge();
        case ModelFailure::Kind::notUnpacked:
            state.pausedUntil = now + failurePause;
            return AINotes::answerNotUnpacked();
        case ModelFailure::Kind::invalidResponse:
            break;
        }
    }
    state.pausedUntil = now + failurePause;
    if (const ModelTransportFailure* failure = std::get_if<ModelTransportFailure>(&outcome)) {
        return failure->kind == ModelTransportFailure::Kind::timedOut ? AINotes::timedOut() : AINotes::connectionLost();
    }
    if (std::holds_alternative<ModelFailure>(outcome)) {
        return AINotes::invalidAnswer();
    }
    return answerRefusal;
}

} // namespace

void OnlineAI::validateFile(const FileRecord& file, const AccessScope& scope) const {
    if (!ai_.configuration.ready() || !AIEligibility::allowed(file, ai_.configuration, approvedRoots(scope))) {
        throw KivoError(notReadyText());
    }
    const bool archived = std::ranges::any_of(engine_.state().projects, [&](const Project& project) {
        return project.status == ProjectStatus::archived && PathSafety::contains(file.url, project.destinationFolder);
    });
    if (archived) {
        throw KivoError(QStringLiteral("Reopen this archived project before using online AI."));
    }
    PathSafety::noSymbolicComponents(file.url);
    if (!Metadata::unchanged(file)) {
        throw KivoError(QStringLiteral("File changed. Refresh before using AI."));
    }
    if (services_.clock() - file.identity.modified < settledAge) {
        throw KivoError(QStringLiteral("File was recently modified. Wait until editing has stopped."));
    }
}

AIPreparation OnlineAI::beginPrepareAI(const FileRecord& file) {
    if (storageIssue_) {
        throw KivoError(*storageIssue_);
    }
    AccessSession session(engine_.state().grants);
    validateFile(file, session.scope);
    const Uuid revision = ai_.configuration.revision;
    std::optional<Uuid> known;
    if (const std::optional<Project> project = ProjectNameSuggestions::project(file, engine_.state().projects)) {
        known = project->id;
    }

    // Only projects the user can still file into, and only in folders they granted as project homes.
    std::vector<Project> candidates;
    std::ranges::copy_if(engine_.state().projects, std::back_inserter(candidates), [&](const Project& project) {
        return project.status != ProjectStatus::archived &&
               std::ranges::any_of(session.scope.homes, [&](const FilePath& home) {
                   return PathSafety::contains(project.destinationFolder, home);
               });
    });
    std::ranges::stable_sort(candidates, [&](const Project& a, const Project& b) {
        const bool aKnown = a.id == known;
        const bool bKnown = b.id == known;
        if (aKnown != bKnown) {
            return aKnown;
        }
        return activity(a) > activity(b);
    });
    if (candidates.size() > ModelPayload::largestProjectList) {
        candidates.resize(ModelPayload::largestProjectList);
    }
    std::vector<AIProjectContext> projects;
    for (const Project& project : candidates) {
        projects.push_back(AIProjectContext{project.id, project.name});
    }
    QString context = ModelPayload::context(file, projects, known);
    return AIPreparation{file, session.scope, revision, std::move(projects), known, std::move(context)};
}

AIDraft OnlineAI::finishPrepareAI(const AIPreparation& preparation, const QByteArray& jpeg) {
    validateFile(preparation.file, preparation.scope);
    if (ai_.configuration.revision != preparation.configurationRevision ||
        jpeg.size() > ModelPayload::largestPreviewBytes) {
        throw KivoError(QStringLiteral("Online AI settings changed or preview is too large. Prepare it again."));
    }
    return AIDraft(preparation.file, jpeg, preparation.projects, preparation.knownProject, preparation.context,
                   preparation.configurationRevision);
}

AIRequest OnlineAI::beginSendAI(const AIDraft& draft) {
    AccessSession session(engine_.state().grants);
    validateFile(draft.file, session.scope);
    if (ai_.configuration.revision != draft.configurationRevision) {
        throw KivoError(QStringLiteral("Settings changed. Prepare this AI request again."));
    }
    const std::optional<QString> key = sessionKey_ ? sessionKey_ : services_.aiKeys->read();
    if (!key || key->isEmpty()) {
        hasKey_ = false;
        throw KivoError(QStringLiteral("Save your own Free Tier Gemini key in Settings first."));
    }
    // Any program of the user's session may write the keyring item; the key becomes a header value,
    // so it is held to the same rules as a key the user typed.
    AIKeyRules::validate(*key);
    QByteArray body = ModelPayload::body(draft.jpeg, draft.context, draft.projects);

    // Counted and saved before anything leaves the machine: from here on the request uses up a part
    // of the day's limit whatever becomes of it, unless it is known never to have reached the provider.
    // A request that is one more attempt of a failed one takes that record's place in the same save.
    AIState copy = ai_;
    if (draft.retrying) {
        std::erase_if(copy.records, [&](const AIRecord& record) {
            return record.id == *draft.retrying && record.status == AIRecordStatus::failed &&
                   record.file.url == draft.file.url;
        });
    }
    const Uuid recordID = copy.reserve(draft.file, services_.clock(), services_.timeZone);
    persist(std::move(copy));
    return AIRequest{recordID, draft, std::move(body), *key, ai_};
}

Snapshot OnlineAI::finishSendAI(const AIRequest& request, const ModelOutcome& outcome) {
    const AIDraft& draft = request.draft;
    // What the record says when the answer came but gave no advice.
    QString answerRefusal;
    if (const QByteArray* answer = std::get_if<QByteArray>(&outcome)) {
        answerRefusal = AINotes::invalidAnswer();
        try {
            AIAdvice advice = ModelPayload::advice(*answer, draft.file, draft.projects, draft.knownProject);
            answerRefusal = AINotes::fileChangedAfterUpload();
            // Advice about an older version of the file would rename or file the wrong content.
            if (Metadata::identity(draft.file.url) == draft.file.identity) {
                answerRefusal = AINotes::failed();
                AIState copy = ai_;
                if (AIRecord* record = findRecord(copy, request.recordID)) {
                    record->status = AIRecordStatus::suggested;
                    record->advice = std::move(advice);
                }
                persist(std::move(copy));
                return engine_.snapshot();
            }
        } catch (const std::exception&) {
            // Whatever went wrong, the record says so below.
        }
    }
    const Instant now = services_.clock();
    AIState copy = ai_;
    QString note = recordFailure(copy, request.recordID, outcome, answerRefusal, now, services_.timeZone);
    if (AIRecord* record = findRecord(copy, request.recordID)) {
        record->status = AIRecordStatus::failed;
        record->note = std::move(note);
        if (std::holds_alternative<ModelUnreachable>(outcome)) {
            copy.uncount(record->date, services_.timeZone);
        }
    }
    persist(std::move(copy));
    return engine_.snapshot();
}

std::optional<FileRecord> OnlineAI::automaticAICandidate() {
    const Instant now = services_.clock();
    if (storageIssue_ || !ai_.configuration.automatic || !ai_.canRequest(now, services_.timeZone) || !hasKey_ ||
        (ai_.lastRequestAt && now - *ai_.lastRequestAt < automaticSpacing)) {
        return std::nullopt;
    }
    AccessSession session(engine_.state().grants);
    const std::vector<FilePath> roots = approvedRoots(session.scope);
    for (const FileRecord& file : engine_.automaticAICandidates()) {
        if (AIEligibility::automatic(file, ai_, now) && AIEligibility::allowed(file, ai_.configuration, roots)) {
            return file;
        }
    }
    return std::nullopt;
}

Snapshot OnlineAI::recordAutomaticFailure(const FileRecord& file) {
    AIState copy = ai_;
    if (!copy.holdsVersion(file)) {
        copy.records.push_back(
            AIRecord::make(file, AIRecordStatus::failed, AINotes::automaticFailure(), services_.clock()));
        if (copy.records.size() > AIState::maximumRecords) {
            copy.records.erase(copy.records.begin(),
                               copy.records.end() - static_cast<std::ptrdiff_t>(AIState::maximumRecords));
        }
    }
    persist(std::move(copy));
    return engine_.snapshot();
}

Snapshot OnlineAI::dismissAI(const Uuid& recordID) {
    AIState copy = ai_;
    AIRecord* record = findRecord(copy, recordID);
    // A started record belongs to a request still out; its answer completes it.
    if (record && record->status != AIRecordStatus::started) {
        if (record->status == AIRecordStatus::failed && record->note == AINotes::unreachable()) {
            // The request never reached the provider, so its saved version was never sent: kept as a
            // dismissed record it would bar that version from ever being sent.
            std::erase_if(copy.records, [&](const AIRecord& held) { return held.id == recordID; });
        } else {
            record->status = AIRecordStatus::dismissed;
        }
        persist(std::move(copy));
    }
    return engine_.snapshot();
}

OperationPlan OnlineAI::aiRename(const Uuid& recordID, const QString& name) {
    const AIRecord* record = suggestedRecord(ai_, recordID);
    if (!record || !record->advice) {
        throw KivoError(QStringLiteral("AI suggestion no longer available."));
    }
    return OperationPlanner().rename(record->file, name);
}

Snapshot OnlineAI::acceptAIProject(const Uuid& recordID) {
    const AIRecord* found = suggestedRecord(ai_, recordID);
    if (!found || !found->advice || !found->advice->projectID) {
        throw KivoError(QStringLiteral("AI did not identify an available project. Choose one manually."));
    }
    const AIRecord& record = *found;
    AccessSession session(engine_.state().grants);
    // A file already in a project's folder would be assigned without being moved there, and the two
    // would disagree; only a rename is offered for it.
    if (std::ranges::find(session.scope.watched, record.file.url.parent()) == session.scope.watched.end()) {
        throw KivoError(QStringLiteral("This file is already inside a project. Use reviewed rename only."));
    }
    PathSafety::noSymbolicComponents(record.file.url);
    if (!Metadata::unchanged(record.file)) {
        throw KivoError(QStringLiteral("File changed. Refresh before assigning it."));
    }
    return engine_.feedback(record.file, *record.advice->projectID, record.advice->category, std::nullopt);
}

} // namespace kivo
