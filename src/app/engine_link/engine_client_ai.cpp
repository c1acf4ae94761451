#include "app/engine_link/engine_client.h"

#include "core/base/errors.h"

#include <QPromise>

#include <algorithm>
#include <exception>
#include <utility>

namespace kivo {

namespace {

// What a preparation the user stopped answers. The view model that stopped it shows nothing, as it
// shows nothing for a cancelled attachment panel.
const QString preparationStopped = QStringLiteral("Đã dừng chuẩn bị.");

template <class T>
EngineReply<T> failedWith(const QString& text) {
    return EngineReply<T>{std::nullopt, text};
}

EngineReply<std::optional<Snapshot>> nothingToTry() {
    return EngineReply<std::optional<Snapshot>>{std::optional<Snapshot>(), {}};
}

} // namespace

EngineClient::~EngineClient() {
    // Every duplicate search stops at its next check; the members' order then waits for it.
    closing_->cancel();
    // No step runs any more; the waits under way end, and every answer still owed is finished before
    // the engine thread stops, while whoever waits for it still exists.
    back_->close();
    for (const std::shared_ptr<AIChain>& chain : chains_) {
        if (chain->stopWait) {
            chain->stopWait();
        }
        chain->abandon();
    }
    chains_.clear();
}

template <class T>
std::pair<std::shared_ptr<EngineClient::AIChain>, EngineClient::Answer<T>> EngineClient::startChain(Reply<T>& future) {
    auto promise = std::make_shared<QPromise<EngineReply<T>>>();
    promise->start();
    future = promise->future();
    auto chain = std::make_shared<AIChain>();
    chain->abandon = [promise] {
        if (!promise->future().isFinished()) {
            promise->future().cancel();
            promise->finish();
        }
    };
    chains_.push_back(chain);
    // Always called on the main thread, from a step: the client exists then.
    Answer<T> answer = [this, chain, promise](EngineReply<T> reply) {
        promise->addResult(std::move(reply));
        promise->finish();
        std::erase(chains_, chain);
    };
    return {chain, answer};
}

template <class T, class Next>
void EngineClient::settled(QFuture<T> future, Next next) {
    // A cancelled future skips a plain continuation; the handler after it sees the cancellation.
    future
        .then(QtFuture::Launch::Sync,
              [back = back_, next](QFuture<T> done) { back->post([next, done]() mutable { next(done); }); })
        .onCanceled([back = back_, next, future] { back->post([next, future]() mutable { next(future); }); });
}

void EngineClient::prepareSteps(const std::shared_ptr<AIChain>& chain, const FileRecord& file,
                                const std::optional<QByteArray>& attachment, Answer<AIDraft> done) {
    settled(call<&OnlineAI::beginPrepareAI>(file),
            [this, chain, attachment, done](QFuture<EngineReply<AIPreparation>> begun) {
                const EngineReply<AIPreparation> reply = begun.result();
                if (!reply.ok()) {
                    done(failedWith<AIDraft>(reply.error));
                    return;
                }
                if (chain->cancelled) {
                    done(failedWith<AIDraft>(preparationStopped));
                    return;
                }
                if (attachment) {
                    finishPreparing(chain, *reply.value, *attachment, done);
                    return;
                }
                AIPreview::Call preview = AIPreview::make(reply.value->file, ai_.design);
                // Held until the preview ends: letting go of it would give up a design file's render.
                chain->stopWait = preview.cancel;
                settled(preview.jpeg, [this, chain, preparation = *reply.value, done](QFuture<QByteArray> made) {
                    chain->stopWait = nullptr;
                    if (made.isCanceled()) {
                        try {
                            made.waitForFinished();
                        } catch (...) {
                            done(failedWith<AIDraft>(errorText(std::current_exception())));
                            return;
                        }
                        done(failedWith<AIDraft>(preparationStopped));
                        return;
                    }
                    finishPreparing(chain, preparation, made.result(), done);
                });
            });
}

void EngineClient::finishPreparing(const std::shared_ptr<AIChain>& chain, const AIPreparation& preparation,
                                   const QByteArray& jpeg, Answer<AIDraft> done) {
    if (chain->cancelled) {
        done(failedWith<AIDraft>(preparationStopped));
        return;
    }
    settled(call<&OnlineAI::finishPrepareAI>(preparation, jpeg),
            [done](QFuture<EngineReply<AIDraft>> finished) { done(finished.result()); });
}

void EngineClient::sendSteps(const std::shared_ptr<AIChain>& chain, const AIDraft& draft, AICounted counted,
                             Answer<Snapshot> done) {
    settled(call<&OnlineAI::beginSendAI>(draft), [this, chain, counted, done](QFuture<EngineReply<AIRequest>> begun) {
        EngineReply<AIRequest> reply = begun.result();
        if (!reply.ok()) {
            done(failedWith<Snapshot>(reply.error));
            return;
        }
        // The request is counted and recorded as started: from here on it is always finished,
        // cancelled or not. The key goes to the client alone and is not carried further.
        AIRequest request = std::move(*reply.value);
        const QString key = std::exchange(request.key, QString());
        if (counted) {
            counted(request.counted);
        }
        if (chain->cancelled) {
            finishSending(request, ModelCancelled{}, done);
            return;
        }
        ModelCall call = ai_.model->send(request.body, key);
        chain->stopWait = call.cancel;
        settled(call.outcome, [this, chain, request, done](QFuture<ModelOutcome> answered) {
            chain->stopWait = nullptr;
            // The client always answers; a future given up without one counts as cancelled.
            const ModelOutcome outcome =
                answered.resultCount() > 0 ? answered.result() : ModelOutcome(ModelCancelled{});
            finishSending(request, outcome, done);
        });
    });
}

void EngineClient::finishSending(const AIRequest& request, const ModelOutcome& outcome, Answer<Snapshot> done) {
    settled(call<&OnlineAI::finishSendAI>(request, outcome),
            [done](QFuture<EngineReply<Snapshot>> finished) { done(finished.result()); });
}

EngineApi::Reply<AIDraft> EngineClient::prepareAI(const FileRecord& file, const std::optional<QByteArray>& attachment) {
    Reply<AIDraft> future;
    auto [chain, answer] = startChain<AIDraft>(future);
    prepareSteps(chain, file, attachment, answer);
    return future;
}

EngineApi::Reply<Snapshot> EngineClient::sendAI(const AIDraft& draft, AICounted counted) {
    Reply<Snapshot> future;
    auto [chain, answer] = startChain<Snapshot>(future);
    sendSteps(chain, draft, std::move(counted), answer);
    return future;
}

EngineApi::Reply<std::optional<Snapshot>> EngineClient::automaticAI(AICounted counted) {
    Reply<std::optional<Snapshot>> future;
    auto [chain, answer] = startChain<std::optional<Snapshot>>(future);
    settled(call<&OnlineAI::automaticAICandidate>(), [this, chain, counted = std::move(counted),
                                                      answer](QFuture<EngineReply<std::optional<FileRecord>>> found) {
        const EngineReply<std::optional<FileRecord>> candidate = found.result();
        if (!candidate.ok()) {
            answer(failedWith<std::optional<Snapshot>>(candidate.error));
            return;
        }
        if (!*candidate.value || chain->cancelled) {
            answer(nothingToTry());
            return;
        }
        const FileRecord file = **candidate.value;
        // Noted once, so the automatic mode never tries this version again; the note is what
        // the user reads, whatever the error was.
        const auto failed = [this, answer, file] {
            settled(call<&OnlineAI::recordAutomaticFailure>(file), [answer](QFuture<EngineReply<Snapshot>> recorded) {
                const EngineReply<Snapshot> reply = recorded.result();
                answer(reply.ok() ? EngineReply<std::optional<Snapshot>>{std::optional(*reply.value), {}}
                                  : failedWith<std::optional<Snapshot>>(reply.error));
            });
        };
        prepareSteps(chain, file, std::nullopt, [this, chain, counted, answer, failed](EngineReply<AIDraft> prepared) {
            if (!prepared.ok()) {
                // Stopped by the user, the file is left for another time.
                if (chain->cancelled) {
                    answer(nothingToTry());
                } else {
                    failed();
                }
                return;
            }
            sendSteps(chain, *prepared.value, counted, [answer, failed](EngineReply<Snapshot> sent) {
                if (sent.ok()) {
                    answer(EngineReply<std::optional<Snapshot>>{std::optional(*sent.value), {}});
                } else {
                    failed();
                }
            });
        });
    });
    return future;
}

void EngineClient::cancelAI() {
    for (const std::shared_ptr<AIChain>& chain : chains_) {
        chain->cancelled = true;
        if (chain->stopWait) {
            chain->stopWait();
        }
    }
}

} // namespace kivo
