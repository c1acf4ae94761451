#pragma once

#include "app/engine_api.h"
#include "app/engine_handle.h"
#include "core/engine/engine_services.h"

namespace kivo {

// The engine the application talks to: one EngineWorker on its own thread, created by `start`.
// Destroying the client stops and joins that thread; calls still queued are cancelled.
class EngineClient : public EngineApi {
public:
    explicit EngineClient(EngineServices services = {});

    QFuture<EngineReply<std::monostate>> start(const FilePath& dataFolder) override;

private:
    EngineServices services_;
    EngineHandle handle_;
};

} // namespace kivo
