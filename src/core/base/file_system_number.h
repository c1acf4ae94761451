#pragma once

#include <sys/types.h>

#include <cstdint>

namespace kivo {

// The number of the file system that holds an item: statfs's f_fsid when the file system reports
// one, else st_dev. st_dev alone can change across reboots (btrfs, LVM), and fingerprints and undo
// records must survive a reboot. `fd` is any descriptor on the item (O_PATH is enough) and
// `stDevice` its st_dev; answers are remembered per st_dev, so most calls make no system call.
std::uint64_t fileSystemNumber(int fd, dev_t stDevice);

} // namespace kivo
