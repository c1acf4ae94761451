/*
 * Keeps one process-wide switch, set by drawAside() and read by flags().
 */
#include "ui/support/view_picture_provider.h"

#include <atomic>

namespace kivo {
namespace {

std::atomic_bool drawnAside = false;

} // namespace

QQmlImageProviderBase::Flags ViewPictureProvider::flags() const {
    // Relaxed order is enough, as the flag publishes no other data.
    return drawnAside.load(std::memory_order_relaxed) ? ForceAsynchronousImageLoading : Flags();
}

void ViewPictureProvider::drawAside(bool aside) {
    drawnAside.store(aside, std::memory_order_relaxed);
}

} // namespace kivo
