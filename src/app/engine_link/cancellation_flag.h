#pragma once

#include <atomic>

namespace kivo {

// A stop request shared by whoever asked for long work and the threads doing it. Once cancelled it
// stays cancelled; the work notices at its next check and ends with a cancelled reply.
class CancellationFlag {
public:
    void cancel() { cancelled_ = true; }
    bool cancelled() const { return cancelled_; }

private:
    std::atomic<bool> cancelled_ = false;
};

} // namespace kivo
