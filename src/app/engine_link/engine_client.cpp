#include "app/engine_link/engine_client.h"

namespace kivo {

EngineClient::EngineClient(EngineServices services, EngineAILink ai)
    : services_(std::move(services)), ai_(std::move(ai)) {
    // Comparing the files of a large project must not crowd out the interface.
    searches_.setThreadPriority(QThread::LowPriority);
}

EngineApi::Reply<std::monostate> EngineClient::start(const FilePath& dataFolder) {
    return handle_.start(
        [folder = dataFolder, services = services_] { return std::make_unique<EngineWorker>(folder, services); });
}

void EngineClient::post(EngineCall call) {
    handle_.hand([call = std::move(call)](EngineWorker* engine) { return call.runOn(engine); });
}

} // namespace kivo
