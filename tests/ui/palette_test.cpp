#include "ui/support/kivo_palette.h"

#include <gtest/gtest.h>

using namespace kivo;

// Each test runs in its own process, so this one asks for violet before anything made accent.
TEST(Palette, VioletAskedFirstStillHoldsTheAccentValue) {
    const QColor violet = palette::violet();
    EXPECT_EQ(violet, palette::accent());
    EXPECT_EQ(violet, QColor::fromRgbF(0.02f, 0.43f, 0.85f));
}
