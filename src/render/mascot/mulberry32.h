#pragma once

// The mascot's small reproducible generator: every avatar draws its random numbers from one of these,
// so a seed replays the same motion. All arithmetic is on unsigned 32 bits and wraps around.

#include <cstdint>

namespace kivo {

struct Mulberry32 {
    uint32_t a = 1;

    // A seed of 0 would start the sequence at 0, so it starts from 1 instead.
    constexpr explicit Mulberry32(uint32_t seed) : a(seed != 0 ? seed * 0x9E3779B1u : 1u) {}

    // The next number in [0, 1).
    constexpr double next() {
        a += 0x6D2B79F5u;
        uint32_t t = (a ^ (a >> 15)) * (a | 1u);
        t ^= t + (t ^ (t >> 7)) * (t | 61u);
        return static_cast<double>(t ^ (t >> 14)) / 4294967296.0;
    }

    bool operator==(const Mulberry32&) const = default;
};

// uint32_t must not promote to a signed int, or the products above would overflow instead of wrapping.
static_assert(sizeof(uint32_t) >= sizeof(int));

} // namespace kivo
