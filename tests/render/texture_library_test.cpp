#include "render/texture_library.h"

#include "render/asset_catalogue.h"
#include "render/seamless_noise.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

using namespace kivo;

namespace {

int difference(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

// The mean step between column x and column x + 1 (or between rows, with `rows`), the last one
// stepping round the edge to the first.
double meanStep(const QImage& image, int from, bool rows) {
    const int to = (from + 1) % image.width();
    double sum = 0;
    for (int i = 0; i < image.width(); ++i) {
        sum += rows ? difference(image.pixel(i, from), image.pixel(i, to))
                    : difference(image.pixel(from, i), image.pixel(to, i));
    }
    return sum / image.width();
}

} // namespace

TEST(TextureLibrary, TwelveOpaqueSquarePictures) {
    const QStringList expected{u"TextureKraft"_qs,   u"TextureAcrylic"_qs, u"TextureCarton"_qs, u"TextureHologram"_qs,
                               u"TextureLeather"_qs, u"TextureDenim"_qs,   u"TextureWood"_qs,   u"TextureGalaxy"_qs,
                               u"TextureMarble"_qs,  u"TextureMetal"_qs,   u"TextureJelly"_qs,  u"TextureLinen"_qs};
    EXPECT_EQ(TextureLibrary::names(), expected);
    for (const QString& name : expected) {
        const QImage image = TextureLibrary::image(name);
        ASSERT_EQ(image.size(), QSize(512, 512)) << qPrintable(name);
        EXPECT_EQ(image.devicePixelRatio(), 1.0) << qPrintable(name);
        for (int y = 0; y < 512; ++y) {
            for (int x = 0; x < 512; ++x) {
                ASSERT_EQ(qAlpha(image.pixel(x, y)), 255) << qPrintable(name) << " at " << x << ", " << y;
            }
        }
    }
}

TEST(TextureLibrary, UnknownNamesHaveNoPicture) {
    for (const QString& name : {QString(), u"TextureVelvet"_qs, u"texturekraft"_qs, u"TextureKraft "_qs, u"kraft"_qs}) {
        EXPECT_TRUE(TextureLibrary::image(name).isNull()) << qPrintable(name);
        EXPECT_TRUE(TextureLibrary::draw(name).isNull()) << qPrintable(name);
        EXPECT_TRUE(AssetCatalogue::image(name).isNull()) << qPrintable(name);
    }
}

TEST(TextureLibrary, PicturesMadeAfreshHaveTheSamePixels) {
    for (const QString& name : TextureLibrary::names()) {
        const QImage kept = TextureLibrary::image(name);
        EXPECT_EQ(TextureLibrary::draw(name), kept) << qPrintable(name);
        EXPECT_EQ(AssetCatalogue::image(name), kept) << qPrintable(name);
    }
    EXPECT_NE(TextureLibrary::draw(u"TextureKraft"_qs), TextureLibrary::draw(u"TextureCarton"_qs));
}

// Each edge meets the opposite one as smoothly as neighbouring columns and rows meet inside: no seam
// shows when the picture is tiled.
TEST(TextureLibrary, PicturesAreSeamless) {
    for (const QString& name : TextureLibrary::names()) {
        const QImage image = TextureLibrary::image(name);
        for (const bool rows : {false, true}) {
            double inside = 0;
            for (int i = 0; i < 511; ++i) inside += meanStep(image, i, rows);
            inside /= 511;
            const double edge = meanStep(image, 511, rows);
            EXPECT_LT(edge, 2 * inside + 3) << qPrintable(name) << (rows ? ": bottom to top " : ": right to left ")
                                            << edge << " against " << inside << " inside";
        }
    }
}

TEST(TextureLibrary, ThreadsAskingAtOnceGetOnePicture) {
    const QStringList& names = TextureLibrary::names();
    std::vector<std::vector<QImage>> seen(6);
    std::vector<std::thread> threads;
    for (auto& pictures : seen) {
        threads.emplace_back([&names, &pictures] {
            for (const QString& name : names) pictures.push_back(TextureLibrary::image(name));
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (const auto& pictures : seen) {
        ASSERT_EQ(pictures.size(), size_t(names.size()));
        for (qsizetype i = 0; i < names.size(); ++i) {
            // The very same picture, shared rather than made again.
            EXPECT_EQ(pictures[size_t(i)].constBits(), seen[0][size_t(i)].constBits()) << qPrintable(names[i]);
        }
    }
}

TEST(SeamlessNoise, FieldsStayInRangeAndFollowTheSeed) {
    const SeamlessNoise noise(7);
    const NoiseField field = noise.fractal(64, 3, 5, 4, 10);
    ASSERT_EQ(field.values.size(), size_t(64 * 64));
    float low = 1;
    float high = 0;
    for (const float value : field.values) {
        low = std::min(low, value);
        high = std::max(high, value);
    }
    EXPECT_GE(low, 0.0f);
    EXPECT_LE(high, 1.0f);
    EXPECT_GT(high - low, 0.2f) << "the noise varies";
    EXPECT_EQ(SeamlessNoise(7).fractal(64, 3, 5, 4, 10).values, field.values);
    EXPECT_NE(SeamlessNoise(8).fractal(64, 3, 5, 4, 10).values, field.values);
    EXPECT_NE(noise.fractal(64, 3, 5, 4, 20).values, field.values) << "another salt, other noise";

    const CellField cells = noise.cells(64, 8, 1);
    for (size_t i = 0; i < cells.nearest.values.size(); ++i) {
        ASSERT_LE(cells.nearest.values[i], cells.second.values[i]);
        ASSERT_LT(cells.nearest.values[i], 1.5f) << "every pixel has a point within its own cell's reach";
    }
    for (const QPointF point : noise.scatter(200, 3)) {
        ASSERT_TRUE(point.x() >= 0 && point.x() < 1 && point.y() >= 0 && point.y() < 1);
    }
}

// The first and last columns (and rows) of a field are as close as any two neighbours: the lattice wraps.
TEST(SeamlessNoise, FieldsWrapAtTheEdges) {
    const SeamlessNoise noise(11);
    for (const NoiseField& field :
         {noise.fractal(256, 4, 4, 3), noise.fractal(256, 2, 64, 2), noise.cells(256, 16).nearest}) {
        for (const bool rows : {false, true}) {
            const auto at = [&](int along, int across) {
                return rows ? field.at(across, along) : field.at(along, across);
            };
            float largestInside = 0;
            float largestAcross = 0;
            for (int across = 0; across < 256; ++across) {
                for (int along = 0; along + 1 < 256; ++along) {
                    largestInside = std::max(largestInside, std::abs(at(along + 1, across) - at(along, across)));
                }
                largestAcross = std::max(largestAcross, std::abs(at(0, across) - at(255, across)));
            }
            EXPECT_LE(largestAcross, largestInside * 1.5f) << (rows ? "top to bottom" : "left to right");
        }
    }
}
