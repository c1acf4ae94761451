#pragma once

#include <QByteArrayView>

#include <cstdint>

namespace kivo {

// Which loop computes the checksum: the processor's own instruction where it has one (SSE 4.2), or the
// portable loop over a table, which every processor runs and the tests check the other against.
enum class Crc32cKernel { widest, portable };

// CRC-32C (Castagnoli), the checksum that storage formats use to tell a damaged record from a whole
// one: it catches every burst of up to 32 flipped bits.
std::uint32_t crc32c(QByteArrayView bytes, Crc32cKernel kernel = Crc32cKernel::widest);

} // namespace kivo
