#pragma once

#include <QString>

#include <cstdint>

namespace kivo::ByteCount {

// A byte amount as every view shows it: decimal units (1 KB = 1000 bytes), the unit chosen so that
// the number stays below 1000 once rounded; whole bytes below 1000, whole kilobytes, megabytes with
// one decimal, larger units with two; the Vietnamese decimal comma, no thousands grouping and no
// trailing zeros ("0 byte", "999 byte", "12,4 MB", "800 MB", "1,5 GB", "9,22 EB"). A size above the
// largest signed 64-bit number is shown as that number.
QString fileText(std::uint64_t bytes);

} // namespace kivo::ByteCount
