#include "app/view_model/kivo_view_model.h"

#include "app/view_model/ai_workbench_choices.h"

#include "core/base/errors.h"
#include "platform/ai_preview/ai_preview.h"

#include <QThreadPool>

namespace kivo {

namespace {

// One pass never sends more than this many automatic requests.
constexpr int automaticRequestsPerPass = 3;

} // namespace

void KivoViewModel::configureAI(AIConfiguration configuration) {
    perform([configuration = std::move(configuration)](EngineApi& engine) {
        return engine.call<&OnlineAI::configureAI>(configuration);
    });
}

void KivoViewModel::saveAIKey(const QString& key) {
    perform([key](EngineApi& engine) { return engine.call<&OnlineAI::saveAIKey>(key); },
            [this] { Q_EMIT aiKeyTaken(); });
}

void KivoViewModel::useSessionAIKey(const QString& key) {
    perform([key](EngineApi& engine) { return engine.call<&OnlineAI::useSessionAIKey>(key); },
            [this] { Q_EMIT aiKeyTaken(); });
}

void KivoViewModel::forgetAIKey() {
    perform([](EngineApi& engine) { return engine.call<&OnlineAI::forgetAIKey>(); });
}

void KivoViewModel::dismissAI(Uuid recordID) {
    perform([recordID](EngineApi& engine) { return engine.call<&OnlineAI::dismissAI>(recordID); });
}

void KivoViewModel::retryAI(Uuid recordID) {
    perform([recordID](EngineApi& engine) { return engine.call<&OnlineAI::retryAI>(recordID); });
}

void KivoViewModel::acceptAIProject(Uuid recordID) {
    perform([recordID](EngineApi& engine) { return engine.call<&OnlineAI::acceptAIProject>(recordID); });
}

void KivoViewModel::prepareAIRename(Uuid recordID, QString name) {
    prepare([recordID, name = std::move(name)](EngineApi& engine) {
        return engine.call<&OnlineAI::aiRename>(recordID, name);
    });
}

std::shared_ptr<KivoViewModel::AITask> KivoViewModel::startAITask() {
    aiTask_ = std::make_shared<AITask>();
    return aiTask_;
}

void KivoViewModel::endAITask(const std::shared_ptr<AITask>& task) {
    if (aiTask_ == task) {
        aiTask_.reset();
    }
    setAiBusy(false);
}

void KivoViewModel::prepareAI(FileRecord file, bool attachExport) {
    if (aiBusy_ || busy_ || !worker_) {
        return;
    }
    // Set before the panel opens: the panel waits in a nested event loop, in which the loop's timer
    // and the continuations of other actions run, and they must keep away from this request.
    setAiBusy(true);
    setAiNotice(std::nullopt);
    if (!attachExport) {
        preparingAI(startAITask(), file, std::nullopt);
        return;
    }
    std::optional<FilePath> chosen;
    if (imageChooser_) {
        chosen = imageChooser_->chooseImage(AIPreview::exportPanel());
    }
    if (!chosen) {
        setAiBusy(false);
        return;
    }
    // Reading and shrinking an export of up to 20 MB is no work for the main thread.
    const std::shared_ptr<AITask> task = startAITask();
    AIPreview::pool().start([this, back = returnPath_, task, file = std::move(file), path = *chosen] {
        QByteArray jpeg;
        QString refusal;
        try {
            jpeg = AIPreview::attachment(path);
        } catch (const std::exception& error) {
            refusal = errorText(error);
        }
        back->post([this, task, file, jpeg, refusal] {
            if (task->cancelled) {
                endAITask(task);
            } else if (!refusal.isNull()) {
                setAiNotice(refusal);
                endAITask(task);
            } else {
                preparingAI(task, file, jpeg);
            }
        });
    });
}

void KivoViewModel::preparingAI(const std::shared_ptr<AITask>& task, const FileRecord& file,
                                const std::optional<QByteArray>& attachment) {
    // A preparation the user stopped ends without a draft and says nothing, like a cancelled panel.
    whenAnswered(
        worker_->prepareAI(file, attachment),
        [this, task](const AIDraft& draft) {
            if (!task->cancelled) {
                setAiDraft(draft);
            }
            endAITask(task);
        },
        [this, task](const QString& text) {
            if (!task->cancelled) {
                setAiNotice(text);
            }
            endAITask(task);
        });
}

void KivoViewModel::sendAI(AIDraft draft) {
    // Not held back by `busy`: a request the user confirmed goes out while another action runs.
    if (aiBusy_ || !worker_) {
        return;
    }
    setAiDraft(std::nullopt);
    setAiBusy(true);
    setAiNotice(std::nullopt);
    const std::shared_ptr<AITask> task = startAITask();
    whenAnswered(
        worker_->sendAI(draft),
        [this, task](const Snapshot& snapshot) {
            apply(snapshot);
            endAITask(task);
        },
        [this, task](const QString& text) {
            setAiNotice(text);
            endAITask(task);
        });
}

QImage KivoViewModel::aiDraftPicture() const {
    if (!aiDraft_) {
        return {};
    }
    if (!aiDraftPicture_ || aiDraftPicture_->first != aiDraft_->id) {
        // Bytes that are no picture give a null image, and the sheet leaves the picture out.
        aiDraftPicture_.emplace(aiDraft_->id, QImage::fromData(aiDraft_->jpeg));
    }
    return aiDraftPicture_->second;
}

bool KivoViewModel::aiCanSend() const {
    return AIWorkbenchChoices::canSend(aiBusy_, ai_, now_());
}

void KivoViewModel::sendAIDraft(const QString& draftId) {
    if (!aiDraft_ || uuidText(aiDraft_->id) != draftId) {
        return;
    }
    sendAI(*aiDraft_);
    // Sending clears the draft itself; one that was not taken is closed all the same.
    setAiDraft(std::nullopt);
}

void KivoViewModel::cancelAI() {
    if (!aiTask_) {
        return;
    }
    aiTask_->cancelled = true;
    if (worker_) {
        worker_->cancelAI();
    }
}

void KivoViewModel::runAutomaticAI() {
    if (busy_ || aiBusy_ || aiDraft_ || plan_ || !ai_.configuration.automatic || !ai_.canRequest(now_()) ||
        !aiHasKey_ || aiStorageIssue_ || !worker_) {
        return;
    }
    setAiBusy(true);
    automaticAIStep(startAITask(), 0);
}

// One request of the pass. It yields to the user before each: an action started or a review opened
// meanwhile ends the pass.
void KivoViewModel::automaticAIStep(const std::shared_ptr<AITask>& task, int applied) {
    if (task->cancelled || !ai_.configuration.automatic || !ai_.canRequest(now_()) || busy_ || plan_ || !worker_) {
        endAITask(task);
        return;
    }
    whenAnswered(
        worker_->automaticAI(),
        [this, task, applied](const std::optional<Snapshot>& snapshot) {
            if (!snapshot) {
                endAITask(task);
                return;
            }
            apply(*snapshot);
            if (applied + 1 >= automaticRequestsPerPass) {
                endAITask(task);
                return;
            }
            automaticAIStep(task, applied + 1);
        },
        [this, task](const QString& text) {
            setAiNotice(text);
            endAITask(task);
        });
}

void KivoViewModel::updateAILoop() {
    const bool possible =
        ai_.configuration.ready() && ai_.configuration.automatic && aiHasKey_ && !aiStorageIssue_ && worker_;
    if (possible) {
        if (!aiLoop_) {
            // The first refresh comes one full period after the loop starts.
            aiLoop_ = new QTimer(this);
            aiLoop_->setInterval(loopPeriods_.aiRefresh);
            connect(aiLoop_, &QTimer::timeout, this, &KivoViewModel::aiLoopPeriod);
            aiLoop_->start();
        }
    } else if (aiLoop_) {
        // Later, not at once: this snapshot may have arrived inside the timer's own signal.
        aiLoop_->stop();
        aiLoop_->deleteLater();
        aiLoop_ = nullptr;
    }
}

// A period is skipped unless everything allows a request at this moment.
void KivoViewModel::aiLoopPeriod() {
    if (busy_ || aiBusy_ || plan_ || aiDraft_ || !ai_.canRequest(now_())) {
        return;
    }
    perform([](EngineApi& engine) { return engine.call<&EngineWorker::refreshForAI>(); });
}

} // namespace kivo
