#pragma once

#include "app/engine_link/cancellation_flag.h"
#include "app/engine_link/engine_call.h"
#include "core/ai/ai_draft.h"
#include "core/ai/ai_state.h"
#include "core/base/file_path.h"
#include "core/engine/snapshot.h"
#include "core/studio/file_group.h"

#include <QByteArray>
#include <QFuture>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace kivo {

// The engine as the view model reaches it: each call runs on the engine's own thread and answers
// with a future that the view model continues on the main thread. The application passes the one
// that owns the engine thread; tests pass a fake whose answers they complete when they choose.
// Every call answers the engine's value, or the text of the error it threw; a search the caller stopped
// answers cancelled.
class EngineApi {
public:
    template <class T>
    using Reply = QFuture<EngineReply<T>>;

    // Stops and joins the engine thread. Every future handed out is finished (answered or cancelled)
    // before this returns, while its owner still exists: a continuation bound to an owner that is
    // already gone is a fault of its own in Qt 6.4, so no future may outlive the engine.
    virtual ~EngineApi() = default;

    // Creates the engine for the data folder (creating the folder, taking its single-instance lock and
    // loading the stores). The error text is the engine's own message.
    virtual Reply<std::monostate> start(const FilePath& dataFolder) = 0;

    // Any method of EngineWorker or of one of its services, run there with copies of the arguments:
    // `engine.call<&Folders::addGrant>(grant)`. Its answer is the method's value (none for a method
    // that answers nothing), or the text of the error it threw.
    template <auto Method, class... Arguments>
    Reply<EngineAnswer<Method>> call(Arguments&&... arguments) {
        auto [call, answer] = EngineCall::make<Method>(std::forward<Arguments>(arguments)...);
        post(std::move(call));
        return answer;
    }

    // The calls that are more than one engine method: each runs in steps, with waits between them
    // off the engine thread.

    // The byte-identical files of a project or of one of its folders. The engine thread only gathers the
    // files; the comparison runs elsewhere, so other calls are answered meanwhile. Once `cancellation`
    // is cancelled the search stops at its next check and the reply is a cancelled one.
    virtual Reply<std::vector<FileGroup>> duplicates(const Uuid& projectID, const std::optional<FilePath>& folder,
                                                     std::shared_ptr<CancellationFlag> cancellation) = 0;
    // The request for `file`, prepared for the user's confirmation; `attachment` is the JPEG of an
    // export the user chose, else a preview of the file is made. Nothing leaves the machine.
    virtual Reply<AIDraft> prepareAI(const FileRecord& file, const std::optional<QByteArray>& attachment) = 0;
    // Hears, on the main thread, the online-AI document as saved once a request has been counted and
    // before it leaves: the day's count and the request's started record hold from then on, however
    // long the answer takes.
    using AICounted = std::function<void(const AIState&)>;
    // Counts, sends and settles the confirmed request; how it went is in the snapshot's records.
    virtual Reply<Snapshot> sendAI(const AIDraft& draft, AICounted counted) = 0;
    // One automatic request, or none when the automatic mode has nothing to try now.
    virtual Reply<std::optional<Snapshot>> automaticAI(AICounted counted) = 0;
    // Stops the preparation, sending or automatic request under way: a preview in progress ends the
    // preparation without a draft, a request on its way ends as cancelled. Answers come as usual.
    virtual void cancelAI() = 0;

protected:
    // Carries one call to the engine; its answer comes through the call.
    virtual void post(EngineCall call) = 0;
};

} // namespace kivo
