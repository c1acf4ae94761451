#pragma once

#include "app/engine_link/worker_thread.h"
#include "core/engine/engine_worker.h"

namespace kivo {

// The engine on its own thread: every call runs there, one at a time, and replies through a future.
using EngineHandle = WorkerThread<EngineWorker>;

} // namespace kivo
