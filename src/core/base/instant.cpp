/*
 * Converts Unix timespecs, the real-time clock's included, to Instant.
 */
#include "core/base/instant.h"

namespace kivo {

Instant Instant::fromTimespec(const struct timespec& time) {
    // Whole seconds are subtracted as integers first: 978307201 s and 500000000 ns give 1.5.
    return Instant{static_cast<double>(time.tv_sec - static_cast<time_t>(unixOffset)) +
                   static_cast<double>(time.tv_nsec) * 1e-9};
}

Instant Instant::now() {
    struct timespec time {};
    clock_gettime(CLOCK_REALTIME, &time);
    return fromTimespec(time);
}

} // namespace kivo
