#include "platform/pictures/remembered_pictures.h"

#include "../test_pictures.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

#include <gtest/gtest.h>

using namespace kivo;
using namespace kivo::testing;

namespace {

using Scope = ThumbnailReader::DecodeScope;

// One page filled blue, as a PDF: a document, which only a read of documents makes a picture of.
QByteArray bluePage() {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setPageSize(QPageSize(QSizeF(200, 100), QPageSize::Point));
        pdf.setPageMargins(QMarginsF());
        QPainter painter(&pdf);
        painter.fillRect(QRect(QPoint(), QSize(pdf.width(), pdf.height())), Qt::blue);
    }
    return bytes;
}

} // namespace

// Every lookup of the memory shares it with the rest of the run: each case uses bytes of its own.
TEST(RememberedPictures, APictureIsFoundByItsBytesBoxAndWhatItWasReadAs) {
    const QByteArray png = encoded(filled(300, 200, QColor(200, 40, 40)), "png");
    const QSize box(128, 128);
    EXPECT_FALSE(RememberedPictures::find(png, box)) << "nothing is made by a lookup";

    const QImage made = RememberedPictures::decode(png, box, Scope::picturesOnly);
    ASSERT_EQ(made.size(), QSize(128, 85));
    const QByteArray copy(png.constData(), png.size());
    struct Case {
        const char* name;
        QByteArray bytes;
        QSize box;
        Scope scope;
        bool found;
    };
    const Case cases[] = {
        {"the same bytes", png, box, Scope::picturesOnly, true},
        {"a copy of them", copy, box, Scope::picturesOnly, true},
        {"read as a document: a picture is one too", png, box, Scope::documents, true},
        {"another box", png, QSize(64, 64), Scope::picturesOnly, false},
        {"other bytes of the same length", QByteArray(png.size(), 'x'), box, Scope::picturesOnly, false},
    };
    for (const Case& c : cases) {
        const std::optional<QImage> found = RememberedPictures::find(c.bytes, c.box, c.scope);
        EXPECT_EQ(found.has_value(), c.found) << c.name;
        if (found) {
            EXPECT_EQ(*found, made) << c.name;
        }
    }
}

TEST(RememberedPictures, ADocumentsPageIsNoPictureForAReadOfPicturesOnly) {
    const QByteArray pdf = bluePage();
    const QSize box(100, 100);
    ASSERT_FALSE(RememberedPictures::decode(pdf, box, Scope::documents).isNull());
    EXPECT_FALSE(RememberedPictures::find(pdf, box, Scope::picturesOnly));
    EXPECT_TRUE(RememberedPictures::decode(pdf, box, Scope::picturesOnly).isNull());
    // Both are remembered, each for what it was read as.
    EXPECT_TRUE(RememberedPictures::find(pdf, box, Scope::picturesOnly).value().isNull());
    EXPECT_FALSE(RememberedPictures::find(pdf, box, Scope::documents).value().isNull());
}

// The memory keeps the pictures made last, within its bound, and always the newest however large.
TEST(RememberedPictures, TheOldestAreForgottenAndTheNewestKept) {
    const QSize box(1024, 1024);
    std::vector<QByteArray> pictures;
    for (int i = 0; i < 30; ++i) {
        pictures.push_back(encoded(filled(1024, 1024, QColor(i, 100, 200)), "png"));
        ASSERT_FALSE(RememberedPictures::decode(pictures.back(), box).isNull());
    }
    EXPECT_FALSE(RememberedPictures::find(pictures.front(), box)) << "30 pictures of 4 MB are over the bound";
    EXPECT_TRUE(RememberedPictures::find(pictures.back(), box));

    const QByteArray huge(qsizetype(120) << 20, '\0');
    RememberedPictures::decode(huge, box);
    EXPECT_TRUE(RememberedPictures::find(huge, box)) << "the newest stays, over the bound alone";
    EXPECT_FALSE(RememberedPictures::find(pictures.back(), box));
}
