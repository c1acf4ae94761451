/*
 * Computes one checksum by either of two loops that must agree bit for bit: a byte at a time
 * through a table built at compile time, or eight bytes at a time with SSE 4.2. Both start from
 * all ones and invert at the end, so an empty view gives 0. The table loop also serves processors
 * without the instruction.
 */
#include "core/base/crc32c.h"

#include <array>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace kivo {

namespace {

constexpr std::uint32_t reversedPolynomial = 0x82F63B78;

constexpr std::array<std::uint32_t, 256> makeTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t byte = 0; byte < 256; ++byte) {
        std::uint32_t value = byte;
        for (int bit = 0; bit < 8; ++bit) {
            // Bits leave at the low end: byte 128 shifts down to 1 in seven steps, and the eighth
            // makes its entry 0x82F63B78.
            value = (value >> 1) ^ ((value & 1) ? reversedPolynomial : 0);
        }
        table[byte] = value;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> table = makeTable();

std::uint32_t portable(QByteArrayView bytes) {
    std::uint32_t value = 0xFFFFFFFF;
    for (const char byte : bytes) {
        value = table[(value ^ static_cast<unsigned char>(byte)) & 0xFF] ^ (value >> 8);
    }
    return ~value;
}

#if defined(__x86_64__)

// The same checksum eight bytes an instruction: the journal's log checks every record it appends and
// every record it reads at a start.
[[gnu::target("sse4.2")]] std::uint32_t withInstructions(QByteArrayView bytes) {
    const char* at = bytes.data();
    const char* const end = at + bytes.size();
    std::uint64_t value = 0xFFFFFFFF;
    for (; end - at >= 8; at += 8) {
        std::uint64_t word;
        // Copied because the bytes may not be aligned for a 64-bit read.
        std::memcpy(&word, at, 8);
        value = _mm_crc32_u64(value, word);
    }
    // The instruction leaves the upper 32 bits zero, so nothing is lost; of 13 bytes, five remain
    // for the loop below.
    auto narrow = static_cast<std::uint32_t>(value);
    for (; at < end; ++at) {
        narrow = _mm_crc32_u8(narrow, static_cast<unsigned char>(*at));
    }
    return ~narrow;
}

bool hasInstructions() {
    static const bool has = __builtin_cpu_supports("sse4.2");
    return has;
}

#endif

} // namespace

std::uint32_t crc32c(QByteArrayView bytes, Crc32cKernel kernel) {
#if defined(__x86_64__)
    if (kernel == Crc32cKernel::widest && hasInstructions()) {
        return withInstructions(bytes);
    }
#else
    static_cast<void>(kernel);
#endif
    return portable(bytes);
}

} // namespace kivo
