#include "render/asset_catalogue.h"

#include <gtest/gtest.h>

using namespace kivo;

// The mascot's 2D pictures are the interface's own drawings: the drawing library's catalogue finds
// them in the resources this program carries, drawn at the size asked for.
TEST(MascotPictures, TheCatalogueDrawsThemAtTheSizeAskedFor) {
    for (const QString& name : {u"KivoAlien"_qs, u"KivoAlienHappy"_qs, u"KivoAlienCurious"_qs, u"KivoAlienRest"_qs}) {
        const QImage picture = AssetCatalogue::image(name, QSize(110, 110));
        ASSERT_EQ(picture.size(), QSize(110, 110)) << qPrintable(name);
        EXPECT_EQ(qAlpha(picture.pixel(55, 60)), 255) << qPrintable(name) << " has a body in the middle";
        EXPECT_EQ(qAlpha(picture.pixel(0, 109)), 0) << qPrintable(name) << " is cut out";
        EXPECT_EQ(AssetCatalogue::image(name, QSize(300, 300)).size(), QSize(300, 300)) << qPrintable(name);
    }
    EXPECT_TRUE(AssetCatalogue::image(u"KivoAlienSleepy"_qs, QSize(110, 110)).isNull());
}
