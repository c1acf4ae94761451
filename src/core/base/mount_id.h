#pragma once

#include <cstdint>
#include <optional>

namespace kivo {

// The mount an item is reached through. A rename works only within one mount: two folders of one file
// system (the same file-system number) reached through different mounts, as a bind mount makes them,
// are as far apart for a move as two volumes. `fd` is any descriptor on the item (O_PATH is enough).
// Asks statx for the mount id, and name_to_handle_at where statx does not tell it (kernels before
// 5.8); none when neither can.
std::optional<std::uint64_t> mountID(int fd);

} // namespace kivo
