/*
 * Starts the engine by giving the handle a factory for the worker.
 */
#include "app/engine_client.h"

namespace kivo {

EngineClient::EngineClient(EngineServices services) : services_(std::move(services)) {}

QFuture<EngineReply<std::monostate>> EngineClient::start(const FilePath& dataFolder) {
    // Copies, since the caller's folder may be gone later.
    return handle_.start([folder = dataFolder, services = services_] {
        return std::make_unique<EngineWorker>(folder, services);
    });
}

} // namespace kivo
