/*
 * Builds the shared picture pool on first use.
 */
#include "platform/pictures/picture_pool.h"

namespace kivo::PicturePool {

QThreadPool& pool() {
    struct Pictures : QThreadPool {
        // Set during construction, before any caller can start a job.
        Pictures() { setMaxThreadCount(2); }
    };
    static Pictures pictures;
    return pictures;
}

} // namespace kivo::PicturePool
