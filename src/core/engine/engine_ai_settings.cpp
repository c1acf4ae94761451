#include "core/ai/ai_eligibility.h"
#include "core/ai/ai_key_rules.h"
#include "core/ai/ai_key_texts.h"
#include "core/base/errors.h"
#include "core/engine/engine_worker.h"

#include <QSet>

namespace kivo {

void EngineWorker::persistAI(AIState next) {
    // The unusable document on disk may be the user's only copy of it: it is never overwritten.
    if (aiStorageIssue_) {
        throw KivoError(*aiStorageIssue_);
    }
    if (!next.valid()) {
        throw KivoError(QStringLiteral("Invalid online AI state."));
    }
    aiStore_->save(next);
    ai_ = std::move(next);
}

Snapshot EngineWorker::configureAI(const AIConfiguration& configuration) {
    if (!configuration.valid()) {
        throw KivoError(QStringLiteral("Choose a local daily cap between 1 and 50 requests."));
    }
    QSet<QString> approved;
    for (const FolderGrant& grant : state_.grants) {
        if (const std::optional<QString> key = AIEligibility::folderKey(grant.displayPath)) {
            approved.insert(*key);
        }
    }
    for (const QString& folder : configuration.allowedFolders) {
        if (!approved.contains(folder)) {
            throw KivoError(QStringLiteral("Choose only currently approved folders for online AI."));
        }
    }
    AIState copy = ai_;
    copy.configuration = configuration;
    // Even equal settings get a new revision: saving them is what makes every waiting draft stale.
    copy.configuration.revision = newUuid();
    persistAI(std::move(copy));
    return snapshot();
}

Snapshot EngineWorker::saveAIKey(const QString& key) {
    services_.aiKeys->save(key);
    sessionAIKey_.reset();
    aiHasKey_ = true;
    return snapshot();
}

Snapshot EngineWorker::useSessionAIKey(const QString& key) {
    AIKeyRules::validate(key);
    sessionAIKey_ = key;
    aiHasKey_ = true;
    return snapshot();
}

Snapshot EngineWorker::forgetAIKey() {
    AIState copy = ai_;
    copy.configuration.enabled = false;
    copy.configuration.revision = newUuid();
    QStringList issues;
    if (aiStorageIssue_) {
        ai_ = std::move(copy);
    } else {
        // The user asked for a secret to go away, and a disk that refuses the document must not keep
        // it: online AI is then off for this run only, which is safe, since the key it needs is gone.
        try {
            persistAI(copy);
        } catch (const std::exception& error) {
            issues << errorText(error);
            ai_ = std::move(copy);
        }
    }
    sessionAIKey_.reset();
    aiHasKey_ = false;
    try {
        services_.aiKeys->forget();
    } catch (const std::exception&) {
        issues << AIKeyTexts::forgetLeftStoredKey();
    }
    return snapshot({}, std::move(issues));
}

} // namespace kivo
