#include "core/engine/online_ai.h"
#include "core/ai/ai_eligibility.h"
#include "core/ai/ai_key_rules.h"
#include "core/ai/ai_key_texts.h"
#include "core/base/errors.h"

#include <QSet>

namespace kivo {

OnlineAI::OnlineAI(const FilePath& dataDirectory, const EngineServices& services, EngineContext& engine)
    : services_(services), engine_(engine),
      store_(std::make_unique<LocalStore<AIState>>(dataDirectory.appending(QStringLiteral("online-ai.json")),
                                                   DocumentBounds::settings)) {
    try {
        hasKey_ = services_.aiKeys->read().has_value();
    } catch (const std::exception&) {
        hasKey_ = false;
    }
    try {
        AIState loaded = store_->load([] { return AIState(); });
        if (!loaded.valid()) {
            throw KivoError(QStringLiteral("Dữ liệu AI trực tuyến không hợp lệ hoặc không được hỗ trợ."));
        }
        // The requests a run ended in the middle of are failed now. Should that not be saved (a
        // read-only or full data folder), the document is still sound: what it holds is shown, and
        // the next change saves the marks with it.
        if (loaded.failInterruptedRequests()) {
            try {
                store_->save(loaded);
            } catch (const std::exception&) {
            }
        }
        ai_ = std::move(loaded);
    } catch (const std::exception&) {
        ai_ = AIState();
        storageIssue_ = QStringLiteral("Không dùng được dữ liệu AI trực tuyến. Hãy khôi phục online-ai.json từ bản sao "
                                       "lưu. Việc sắp xếp tệp vẫn hoạt động.");
    }
}

void OnlineAI::persist(AIState next) {
    // The unusable document on disk may be the user's only copy of it: it is never overwritten.
    if (storageIssue_) {
        throw KivoError(*storageIssue_);
    }
    if (!next.valid()) {
        throw KivoError(QStringLiteral("Dữ liệu AI trực tuyến không hợp lệ."));
    }
    store_->save(next);
    ai_ = std::move(next);
}

Snapshot OnlineAI::configureAI(const AIConfiguration& configuration) {
    if (!configuration.valid()) {
        throw KivoError(QStringLiteral("Chọn giới hạn từ 1 đến 50 lượt/ngày."));
    }
    QSet<QString> approved;
    for (const FolderGrant& grant : engine_.state().grants) {
        if (const std::optional<QString> key = AIEligibility::folderKey(grant.displayPath)) {
            approved.insert(*key);
        }
    }
    for (const QString& folder : configuration.allowedFolders) {
        if (!approved.contains(folder)) {
            throw KivoError(QStringLiteral("Chỉ chọn thư mục đã cấp quyền cho AI."));
        }
    }
    AIState copy = ai_;
    copy.configuration = configuration;
    // Even equal settings get a new revision: saving them is what makes every waiting draft stale.
    copy.configuration.revision = newUuid();
    // Saved by the user, the settings are theirs: a later switch-off is no longer the provider's.
    copy.switchedOffBy.reset();
    persist(std::move(copy));
    return engine_.snapshot();
}

Snapshot OnlineAI::saveAIKey(const QString& key) {
    services_.aiKeys->save(key);
    sessionKey_.reset();
    hasKey_ = true;
    return engine_.snapshot();
}

Snapshot OnlineAI::useSessionAIKey(const QString& key) {
    AIKeyRules::validate(key);
    sessionKey_ = key;
    hasKey_ = true;
    return engine_.snapshot();
}

Snapshot OnlineAI::forgetAIKey() {
    AIState copy = ai_;
    copy.configuration.enabled = false;
    copy.configuration.revision = newUuid();
    copy.switchedOffBy.reset();
    QStringList issues;
    if (storageIssue_) {
        ai_ = std::move(copy);
    } else {
        // The user asked for a secret to go away, and a disk that refuses the document must not keep
        // it: online AI is then off for this run only, which is safe, since the key it needs is gone.
        try {
            persist(copy);
        } catch (const std::exception& error) {
            issues << errorText(error);
            ai_ = std::move(copy);
        }
    }
    sessionKey_.reset();
    hasKey_ = false;
    try {
        services_.aiKeys->forget();
    } catch (const std::exception&) {
        issues << AIKeyTexts::forgetLeftStoredKey();
    }
    return engine_.snapshot({}, std::move(issues));
}

void OnlineAI::follow(const OperationPlan& plan, const QSet<Uuid>& completed) {
    if (storageIssue_) {
        return;
    }
    AIState copy = ai_;
    if (copy.follow(plan.operations, completed)) {
        persist(std::move(copy));
    }
}

void OnlineAI::describe(Snapshot& snapshot) const {
    snapshot.ai = ai_;
    snapshot.aiHasKey = hasKey_;
    snapshot.aiSessionKey = sessionKey_.has_value();
    snapshot.aiStorageIssue = storageIssue_;
}

} // namespace kivo
