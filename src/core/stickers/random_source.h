#pragma once

#include <QRandomGenerator>

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace kivo {

// Where the random choices of the sticker studio come from: the program draws from the system's
// generator, tests script every value so that a design can be predicted to the last digit.
class RandomSource {
public:
    virtual ~RandomSource() = default;

    // A real number in [a, b], both ends included: a design's placement ranges are closed, so the
    // largest tilt and the largest scale must be reachable too.
    virtual double uniform(double a, double b) = 0;
    // A whole number from 0 to n − 1; n is at least 1.
    virtual std::size_t index(std::size_t n) = 0;
};

// The largest 53-bit number: every double in [0, 1] with this denominator is exact.
inline constexpr std::uint64_t largestDraw53 = (std::uint64_t(1) << 53) - 1;

// Where the 53-bit draw `k` lands in [a, b]: exactly a at 0 and exactly b at largestDraw53, evenly
// spaced between. std::lerp is exact at both ends, where a + (b − a)·t can miss b by rounding.
inline double closedInterval(std::uint64_t k, double a, double b) {
    return std::lerp(a, b, double(k) / double(largestDraw53));
}

// The system's generator. Not std::uniform_real_distribution: its interval is open at the top.
class SystemRandomSource final : public RandomSource {
public:
    double uniform(double a, double b) override {
        return closedInterval(QRandomGenerator::system()->generate64() >> 11, a, b);
    }
    std::size_t index(std::size_t n) override { return std::size_t(QRandomGenerator::system()->bounded(quint64(n))); }
};

} // namespace kivo
