#pragma once

#include <QString>

#include <cstdint>

namespace kivo::ByteCount {

// A file's size as people read it: decimal units (1 KB = 1000 bytes), the unit chosen so that the
// number stays below 1000 once rounded; whole kilobytes, megabytes with one decimal, larger units with
// two; the Vietnamese decimal comma and no trailing zeros ("0 byte", "999 byte", "12,4 MB", "1 GB",
// "9,22 EB"). A size above the largest signed 64-bit number is shown as that number.
QString fileText(std::uint64_t bytes);

} // namespace kivo::ByteCount
