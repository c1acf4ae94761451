/*
 * Checks the text shown for a byte count across the unsigned 64-bit range. Units step by 1000; KB
 * has no decimals, MB at most one and larger units at most two, with a decimal comma.
 */
#include "core/text/byte_count.h"

#include <gtest/gtest.h>

#include <limits>

using namespace kivo;

TEST(ByteCount, DecimalUnitsChosenAfterRounding) {
    // Halves round up before the unit is settled: 999,950,000 bytes is 999.95 MB, becomes 1000.0
    // at one decimal and so moves on to 1 GB.
    const struct {
        std::uint64_t bytes;
        const char* text;
    } cases[] = {
        {0, "0 byte"},
        {1, "1 byte"},
        {999, "999 byte"},
        {1000, "1 KB"},
        {1499, "1 KB"},
        {1500, "2 KB"},
        {48'200, "48 KB"},
        {999'499, "999 KB"},
        {999'500, "1 MB"}, // 1000 KB once rounded: the next unit
        {900'000, "900 KB"},
        {1'000'000, "1 MB"},
        {12'400'000, "12,4 MB"},
        {12'449'999, "12,4 MB"},
        {12'450'000, "12,5 MB"},
        {1'234'567'890'123, "1,23 TB"}, // no thousands grouping anywhere
        {800'000'000, "800 MB"},
        {999'950'000, "1 GB"},
        {1'230'000'000, "1,23 GB"},
        {1'500'000'000, "1,5 GB"},
        {3'205'000'000, "3,21 GB"},
        {1'000'000'000'000, "1 TB"},
        {1'500'000'000'000'000, "1,5 PB"},
        {std::uint64_t(std::numeric_limits<std::int64_t>::max()), "9,22 EB"},
        {std::numeric_limits<std::uint64_t>::max(), "9,22 EB"}, // shown as the largest signed value
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(ByteCount::fileText(bytes), QString::fromUtf8(text)) << bytes;
    }
}
