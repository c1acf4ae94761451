/*
 * Checks the fallback symbol for an extension and the step that prepares the extension for it. The
 * lookup itself respects case, so it relies on the view row to supply lower case; the two tests
 * cover one half each.
 */
#include "app/view_model/view_rows.h"
#include "ui/support/file_type_colors.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kivo;

TEST(FileTypes, OneFallbackSymbolPerKindOfExtension) {
    const struct {
        const char* symbol;
        std::vector<const char*> extensions;
    } kinds[] = {
        {"photo.fill", {"png", "jpg", "jpeg", "heic", "gif", "webp", "tif", "tiff", "svg"}},
        {"paintbrush.pointed.fill", {"psd", "psb", "ai", "fig", "sketch", "indd"}},
        {"film.fill", {"mp4", "mov", "m4v", "avi"}},
        {"music.note", {"mp3", "wav", "aac", "m4a"}},
        {"archivebox.fill", {"zip", "7z", "rar"}},
        {"doc.richtext.fill", {"pdf"}},
        // Any other extension, or none; the match is exact on the lower-case extension.
        {"doc.fill", {"docx", "", "tar.gz", "ai ", "eps", "PNG"}},
    };
    for (const auto& [symbol, extensions] : kinds) {
        for (const char* extension : extensions) {
            EXPECT_EQ(fileFallbackSymbol(QString::fromUtf8(extension)), QString::fromUtf8(symbol)) << extension;
        }
    }
}

// "PNG" passed on unchanged would give "doc.fill", as the table above shows, so getting the photo
// symbol proves that the row lowered it.
TEST(FileTypes, ACapitalExtensionReachesTheTileLowerCased) {
    const FilePath url = FilePath::absolute(QStringLiteral("/in/Poster.PNG"));
    // Only the path matters here; the identity numbers are arbitrary.
    const FileRecord file{url, url.parent(), FileIdentity{1, 2, 3, Instant{4}}, std::nullopt, std::nullopt};
    const QString extension = ViewRows::fileRecord(file)["fileExtension"].toString();
    EXPECT_EQ(fileFallbackSymbol(extension), QStringLiteral("photo.fill"));
}
