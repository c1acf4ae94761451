#include "app/engine_link/return_path.h"

namespace kivo {

void ReturnPath::close() {
    const std::lock_guard guard(lock_);
    owner_ = nullptr;
}

bool ReturnPath::post(std::function<void()> message) {
    // Held while posting: the owner cannot close the path, and so cannot be destroyed, in between.
    const std::lock_guard guard(lock_);
    if (!owner_) {
        return false;
    }
    QMetaObject::invokeMethod(owner_, std::move(message), Qt::QueuedConnection);
    return true;
}

} // namespace kivo
