/*
 * Answers come from a process-wide table keyed by st_dev; a miss asks fstatfs and fills it.
 */
#include "core/base/file_system_number.h"

#include <sys/statfs.h>

#include <mutex>
#include <unordered_map>

namespace kivo {

std::uint64_t fileSystemNumber(int fd, dev_t stDevice) {
    static std::mutex mutex;
    static std::unordered_map<dev_t, std::uint64_t> known;
    {
        std::lock_guard lock(mutex);
        if (auto found = known.find(stDevice); found != known.end()) {
            return found->second;
        }
    }
    // The lock is not held during the system call, so two threads may both ask; emplace keeps the
    // first answer.
    struct statfs info {};
    std::uint64_t number = static_cast<std::uint64_t>(stDevice);
    if (fstatfs(fd, &info) == 0) {
        int parts[2];
        static_assert(sizeof(parts) == sizeof(info.f_fsid));
        __builtin_memcpy(parts, &info.f_fsid, sizeof(parts));
        // Each half goes through uint32_t so a negative one cannot sign-extend over the other: {1,
        // -1} gives 0x1FFFFFFFF.
        const std::uint64_t fsid = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(parts[0])) << 32) |
                                   static_cast<std::uint32_t>(parts[1]);
        if (fsid != 0) {
            number = fsid;
        }
        std::lock_guard lock(mutex);
        known.emplace(stDevice, number);
    }
    return number;
}

} // namespace kivo
