/*
 * Turns a byte count into display text with integer arithmetic alone, so no floating-point error
 * can shift a rounding. The size is counted in steps of a unit's last shown decimal, and that step
 * count both picks the unit and supplies the digits.
 */
#include "core/text/byte_count.h"

#include <algorithm>
#include <array>
#include <limits>

namespace kivo::ByteCount {

namespace {

struct Unit {
    const char* name;
    std::uint64_t size;
    int decimals;
};

constexpr std::array units{
    Unit{"KB", 1'000ULL, 0},
    Unit{"MB", 1'000'000ULL, 1},
    Unit{"GB", 1'000'000'000ULL, 2},
    Unit{"TB", 1'000'000'000'000ULL, 2},
    Unit{"PB", 1'000'000'000'000'000ULL, 2},
    Unit{"EB", 1'000'000'000'000'000'000ULL, 2},
};

constexpr std::uint64_t powerOfTen(int exponent) {
    std::uint64_t value = 1;
    for (int i = 0; i < exponent; ++i) {
        value *= 10;
    }
    return value;
}

} // namespace

QString fileText(std::uint64_t bytes) {
    constexpr auto largest = std::uint64_t(std::numeric_limits<std::int64_t>::max());
    bytes = std::min(bytes, largest);
    if (bytes < 1000) {
        return QString::number(bytes) + QStringLiteral(" byte");
    }
    // The first unit in which the rounded number stays below 1000; the largest unit takes any size.
    std::size_t index = 0;
    std::uint64_t steps = 0;
    for (;; ++index) {
        const Unit& unit = units[index];
        // Counted in steps of the last decimal shown, rounded half up; no overflow, as bytes < 2^63.
        const std::uint64_t divisor = unit.size / powerOfTen(unit.decimals);
        // 999,500 bytes round to 1000 steps of KB, which is too many, so MB is tried: 10 steps of
        // 0.1 MB, shown as "1 MB".
        steps = (bytes + divisor / 2) / divisor;
        if (steps < 1000 * powerOfTen(unit.decimals) || index + 1 == units.size()) {
            break;
        }
    }
    const Unit& unit = units[index];
    const std::uint64_t step = powerOfTen(unit.decimals);
    QString text = QString::number(steps / step);
    // The padding keeps inner zeros: 105 steps of GB leave 5, which becomes "05" and gives "1,05
    // GB". KB leaves "0", which the loop removes.
    QString fraction = QString::number(steps % step).rightJustified(unit.decimals, u'0');
    while (fraction.endsWith(u'0')) {
        fraction.chop(1);
    }
    if (!fraction.isEmpty()) {
        text += u',' + fraction;
    }
    return text + u' ' + QLatin1String(unit.name);
}

} // namespace kivo::ByteCount
