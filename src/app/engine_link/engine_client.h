#pragma once

#include "app/engine_link/engine_api.h"
#include "app/engine_link/engine_handle.h"
#include "app/engine_link/return_path.h"
#include "core/ai/model_client.h"
#include "core/engine/engine_services.h"
#include "platform/ai_preview/ai_preview.h"
#include "platform/model_client/network_model_client.h"

#include <QObject>
#include <QThreadPool>

#include <functional>
#include <memory>
#include <vector>

namespace kivo {

// What an online-AI request needs beside the engine: the one client that talks to the model, and how
// design files are drawn for their preview. Tests give a client over their own server and a renderer
// that never answers, with a short time-out.
struct EngineAILink {
    std::shared_ptr<ModelClient> model = std::make_shared<NetworkModelClient>();
    AIPreview::DesignRendering design;
};

// The engine the application talks to: one EngineWorker on its own thread, created by `start`.
// Every call runs there in turn; before the engine has started (or when it could not) a call
// answers "Kivo chưa sẵn sàng xử lý tệp.". Destroying the client stops every running duplicate search
// and waits for it, and stops and joins that thread; calls still queued are cancelled.
//
// An online-AI request runs as a chain of engine calls with the waits between them off the engine
// thread: the preview on the preview pool, the model's answer on the model client's thread, so that
// other calls run meanwhile. Each step continues on the main thread, the thread that made the client.
// Destroying the client ends a chain in flight where it is, answering it as cancelled: a request
// already counted stays started on disk, and the engine's next start notes it as interrupted.
class EngineClient : public EngineApi {
public:
    explicit EngineClient(EngineServices services = {}, EngineAILink ai = {});
    ~EngineClient() override;
    EngineClient(const EngineClient&) = delete;
    EngineClient& operator=(const EngineClient&) = delete;

    Reply<std::monostate> start(const FilePath& dataFolder) override;
    Reply<std::vector<FileGroup>> duplicates(const Uuid& projectID, const std::optional<FilePath>& folder,
                                             std::shared_ptr<CancellationFlag> cancellation) override;
    // Online AI (engine_client_ai.cpp).
    Reply<AIDraft> prepareAI(const FileRecord& file, const std::optional<QByteArray>& attachment) override;
    Reply<Snapshot> sendAI(const AIDraft& draft, AICounted counted) override;
    Reply<std::optional<Snapshot>> automaticAI(AICounted counted) override;
    void cancelAI() override;

protected:
    void post(EngineCall call) override;

private:
    // One online-AI chain under way; touched on the main thread only.
    struct AIChain {
        bool cancelled = false;
        // Ends the wait the chain is in: the preview being made or the model's answer.
        std::function<void()> stopWait;
        // Finishes the chain's answer as cancelled, unless it was given.
        std::function<void()> abandon;
    };
    template <class T>
    using Answer = std::function<void(EngineReply<T>)>;

    template <class T>
    std::pair<std::shared_ptr<AIChain>, Answer<T>> startChain(Reply<T>& future);
    // Calls `next` with the finished `future` (a value, an error or cancelled) on the main thread.
    template <class T, class Next>
    void settled(QFuture<T> future, Next next);
    void prepareSteps(const std::shared_ptr<AIChain>& chain, const FileRecord& file,
                      const std::optional<QByteArray>& attachment, Answer<AIDraft> done);
    void finishPreparing(const std::shared_ptr<AIChain>& chain, const AIPreparation& preparation,
                         const QByteArray& jpeg, Answer<AIDraft> done);
    void sendSteps(const std::shared_ptr<AIChain>& chain, const AIDraft& draft, AICounted counted,
                   Answer<Snapshot> done);
    void finishSending(const AIRequest& request, const ModelOutcome& outcome, Answer<Snapshot> done);

    EngineServices services_;
    // Set when the client goes: every duplicate search stops at its next check.
    std::shared_ptr<CancellationFlag> closing_ = std::make_shared<CancellationFlag>();
    // Where duplicate searches compare files. Declared before the engine's thread so that it goes
    // after it: a search the thread gathered before it stopped still lands here and is waited for.
    QThreadPool searches_;
    EngineHandle handle_;
    EngineAILink ai_;
    // Lives on the main thread; the chains' steps are posted to it.
    QObject context_;
    std::shared_ptr<ReturnPath> back_ = std::make_shared<ReturnPath>(&context_);
    std::vector<std::shared_ptr<AIChain>> chains_;
};

} // namespace kivo
