#include "render/studio_folder_painter.h"

#include "core/appearance/folder_colors.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

using namespace kivo;

namespace {

constexpr double folderSide = 340;

QColor drawingColor(const char* value) {
    const RgbColor rgb = FolderColors::drawingColor(QString::fromLatin1(value));
    return QColor::fromRgbF(float(rgb.red), float(rgb.green), float(rgb.blue));
}

// The folder at 340 points, one pixel a point, laid on white as the card lies under it.
QImage onCard(const StudioFolderPainter::Look& look) {
    const QImage folder = StudioFolderPainter::render(QSizeF(folderSide, folderSide), 1, look);
    QImage card(folder.size(), QImage::Format_ARGB32);
    card.fill(Qt::white);
    QPainter painter(&card);
    painter.drawImage(QPoint(0, 0), folder);
    return card;
}

// The pixel at point (x, y) of the folder.
QColor at(const QImage& card, int x, int y) {
    const int margin = int(StudioFolderPainter::bleed());
    return card.pixelColor(x + margin, y + margin);
}

QColor mixed(const QColor& top, double alpha, const QColor& under) {
    return QColor::fromRgbF(float(top.redF() * alpha + under.redF() * (1 - alpha)),
                            float(top.greenF() * alpha + under.greenF() * (1 - alpha)),
                            float(top.blueF() * alpha + under.blueF() * (1 - alpha)));
}

void expectNear(const QColor& actual, const QColor& expected, int tolerance, const char* where) {
    EXPECT_LE(std::abs(actual.red() - expected.red()), tolerance)
        << where << " red " << actual.red() << " vs " << expected.red();
    EXPECT_LE(std::abs(actual.green() - expected.green()), tolerance) << where << " green";
    EXPECT_LE(std::abs(actual.blue() - expected.blue()), tolerance) << where << " blue";
}

int countWhere(const QImage& card, QRect points, const std::function<bool(const QColor&)>& test) {
    int count = 0;
    for (int y = points.top(); y <= points.bottom(); ++y) {
        for (int x = points.left(); x <= points.right(); ++x) count += test(at(card, x, y)) ? 1 : 0;
    }
    return count;
}

} // namespace

TEST(StudioFolderPainter, ClassicShowsTheBackTabLighterAndThePocketUnderItsGradient) {
    const QColor mint = drawingColor("mint");
    const QImage card = onCard({mint, QStringLiteral("classic"), {}});
    // The back panel's tab, above the pocket's: the colour at 0.68 over the card (the last rows with
    // the faint top edge of the pocket's shadow).
    for (int row = 76; row <= 87; ++row) {
        expectNear(at(card, 61, row), mixed(mint, 0.68, Qt::white), row < 84 ? 2 : 5, "back tab");
    }
    // Low on the pocket the gradient has turned to a little shade: black at 0.12 × (t − 0.5) / 0.5.
    const double t = (250.5 - 88.4) / 251.6;
    expectNear(at(card, 170, 250), mixed(Qt::black, 0.12 * (t - 0.5) / 0.5, mint), 3, "pocket");
    // Above both panels, and beside the back panel's tab, only the card.
    expectNear(at(card, 170, 40), Qt::white, 0, "above");
    expectNear(at(card, 200, 80), Qt::white, 0, "beside the tab");
}

TEST(StudioFolderPainter, TheUsersPictureCoversBothPanelsDarkerOnTheBack) {
    const QColor orange(255, 140, 0);
    QImage picture(60, 40, QImage::Format_ARGB32);
    picture.fill(orange);
    const QImage card = onCard({drawingColor("sky"), QStringLiteral("custom"), picture});
    expectNear(at(card, 61, 80), mixed(Qt::black, 0.18, orange), 2, "back");
    // The pocket's middle row is where its gradient is clear.
    expectNear(at(card, 170, int(88.4 + 251.6 / 2)), orange, 2, "pocket");
    // Without a picture the custom material is the folder colour under a grey veil.
    const QImage plain = onCard({drawingColor("sky"), QStringLiteral("custom"), {}});
    expectNear(at(plain, 61, 80), mixed(drawingColor("sky"), 0.68, Qt::white), 2, "fallback back");
}

TEST(StudioFolderPainter, CartonCarriesItsStampAndLabelOnlyWhenSpelledExactly) {
    const auto red = [](const QColor& c) { return c.red() > 150 && c.green() < 90 && c.blue() < 90; };
    const auto black = [](const QColor& c) { return c.red() < 60 && c.green() < 60 && c.blue() < 60; };
    const QRect lowerRight(190, 260, 150, 70);
    const QRect lowerLeft(18, 270, 60, 55);
    const QImage carton = onCard({drawingColor("mint"), QStringLiteral("carton"), {}});
    EXPECT_GT(countWhere(carton, lowerRight, red), 40);
    EXPECT_GT(countWhere(carton, lowerLeft, black), 40);
    // "Carton": the texture, but neither stamp nor label.
    const QImage capital = onCard({drawingColor("mint"), QStringLiteral("Carton"), {}});
    EXPECT_EQ(countWhere(capital, lowerRight, red), 0);
    EXPECT_EQ(countWhere(capital, lowerLeft, black), 0);
}

TEST(StudioFolderPainter, EveryMaterialDrawsAtAnySizeAndRatio) {
    for (const char* skin : {"classic", "kraft", "acrylic", "carton", "hologram", "leather", "denim", "wood", "galaxy",
                             "marble", "metal", "jelly", "linen", "custom", "velvet"}) {
        const QImage small = StudioFolderPainter::render(QSizeF(48, 40), 2, {Qt::blue, QString::fromLatin1(skin), {}});
        ASSERT_FALSE(small.isNull()) << skin;
        EXPECT_EQ(small.devicePixelRatio(), 2) << skin;
        const int margin = int(StudioFolderPainter::bleed() * 2);
        EXPECT_EQ(small.width(), 96 + 2 * margin) << skin;
        EXPECT_GT(qAlpha(small.pixel(small.width() / 2, small.height() - margin - 4)), 200) << skin;
    }
    EXPECT_TRUE(StudioFolderPainter::render(QSizeF(0, 10), 1, {Qt::blue, QStringLiteral("classic"), {}}).isNull());
}
