/*
 * Checks how the data of a drop comes down to one choice: a local file, picture bytes or a
 * refusal. One test builds a QMimeData for each table row and compares all three answers of the
 * choice; the other adds image types to a single object to pin which of them wins.
 */
#include "platform/artwork/artwork_drop.h"

#include <QUrl>

#include <gtest/gtest.h>

namespace kivo {
namespace {

TEST(ArtworkDrop, TakesTheFirstUrlAndNeverFetchesAWebAddress) {
    const QByteArray png("\x89PNG\r\n\x1a\npicture");
    const QUrl file = QUrl::fromLocalFile(QStringLiteral("/home/me/Ảnh/cover.png"));
    const QUrl web(QStringLiteral("https://example.com/cover.png"));
    // Only the first URL counts: a web address followed by a file is refused, not passed over for
    // the file. The last two fields are the expected choice, nullopt meaning no file and empty
    // meaning no bytes.
    const struct {
        const char* what;
        QList<QUrl> urls;
        QByteArray bytes;
        QString text;
        std::optional<QString> file;
        QByteArray chosenBytes;
    } cases[] = {
        {"a file with picture bytes", {file}, png, {}, file.toLocalFile(), {}},
        {"three files",
         {file, QUrl::fromLocalFile("/tmp/b.png"), QUrl::fromLocalFile("/tmp/c.png")},
         {},
         {},
         file.toLocalFile(),
         {}},
        {"a web address with picture bytes", {web}, png, {}, std::nullopt, png},
        {"a web address alone", {web}, {}, {}, std::nullopt, {}},
        {"a web address before a file", {web, file}, {}, {}, std::nullopt, {}},
        {"picture bytes alone", {}, png, {}, std::nullopt, png},
        {"text alone", {}, {}, QStringLiteral("cover.png"), std::nullopt, {}},
    };
    for (const auto& c : cases) {
        QMimeData data;
        if (!c.urls.isEmpty()) data.setUrls(c.urls);
        if (!c.bytes.isEmpty()) data.setData(QStringLiteral("image/png"), c.bytes);
        if (!c.text.isEmpty()) data.setText(c.text);
        const ArtworkDropChoice choice = ArtworkDrop::choose(data);
        EXPECT_EQ(choice.file ? std::optional(choice.file->path()) : std::nullopt, c.file) << c.what;
        EXPECT_EQ(choice.bytes, c.chosenBytes) << c.what;
        EXPECT_EQ(choice.refused(), !c.file && c.chosenBytes.isEmpty()) << c.what;
    }
}

TEST(ArtworkDrop, TakesAnyImageTypeAfterTheCommonOnes) {
    QMimeData data;
    data.setData(QStringLiteral("image/webp"), "webp");
    EXPECT_EQ(ArtworkDrop::choose(data).bytes, QByteArray("webp"));
    // The webp data is still in the object, so this holds only if jpeg is preferred to it.
    data.setData(QStringLiteral("image/jpeg"), "jpeg");
    EXPECT_EQ(ArtworkDrop::choose(data).bytes, QByteArray("jpeg"));
}

} // namespace
} // namespace kivo
