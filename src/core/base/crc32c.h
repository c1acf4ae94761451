#pragma once

#include <QByteArrayView>

#include <cstdint>

namespace kivo {

// CRC-32C (Castagnoli), the checksum that storage formats use to tell a damaged record from a whole
// one: it catches every burst of up to 32 flipped bits.
std::uint32_t crc32c(QByteArrayView bytes);

} // namespace kivo
