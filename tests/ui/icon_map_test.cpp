#include "ui/support/icon_provider.h"

#include <gtest/gtest.h>

using namespace kivo;

TEST(IconMap, IconsAreTintedAndNeverBlank) {
    const QColor tint = QColor::fromRgbF(0.02f, 0.43f, 0.85f);
    for (const char* symbol : {"magnifyingglass", "no.such.symbol"}) {
        const QImage icon = renderIcon(symbol, tint, QSize(32, 32));
        ASSERT_EQ(icon.size(), QSize(32, 32));
        int covered = 0;
        for (int y = 0; y < icon.height(); ++y) {
            for (int x = 0; x < icon.width(); ++x) {
                const QColor pixel = icon.pixelColor(x, y);
                if (pixel.alpha() == 255) {
                    ++covered;
                    EXPECT_EQ(pixel.rgb(), tint.rgb()) << symbol;
                }
            }
        }
        EXPECT_GT(covered, 20) << symbol;
    }
}

TEST(IconMap, ProviderReadsTheColourFromTheQuery) {
    IconProvider provider;
    QSize size;
    const QImage icon = provider.requestImage("heart.fill?color=%23ffff0000", &size, QSize(-1, 24));
    EXPECT_EQ(size, QSize(24, 24));
    EXPECT_EQ(icon.pixelColor(12, 12), QColor(Qt::red));
}
