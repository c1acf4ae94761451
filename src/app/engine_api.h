#pragma once

#include "app/worker_thread.h"
#include "core/base/file_path.h"

#include <QFuture>

#include <variant>

namespace kivo {

// The engine as the view model reaches it: each call runs on the engine's own thread and answers
// with a future that the view model continues on the main thread. The application passes the one
// that owns the engine thread; tests pass a fake whose answers they complete when they choose.
class EngineApi {
public:
    // Stops and joins the engine thread. Every future handed out is finished (answered or cancelled)
    // before this returns, while its owner still exists: a continuation bound to an owner that is
    // already gone is a fault of its own in Qt 6.4, so no future may outlive the engine.
    virtual ~EngineApi() = default;

    // Creates the engine for the data folder (creating the folder, taking its single-instance lock and
    // loading the stores). The error text is the engine's own message.
    virtual QFuture<EngineReply<std::monostate>> start(const FilePath& dataFolder) = 0;
};

} // namespace kivo
