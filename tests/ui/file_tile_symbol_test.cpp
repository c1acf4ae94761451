/*
 * Checks the symbol chosen for a file extension by running a table of pairs through
 * fileTileSymbol. Case is ignored, but the text is otherwise matched whole: "tar.gz" is not cut
 * down to its last part, nor "ai " trimmed, so both get the plain document symbol.
 */
#include "ui/support/file_tile_symbol.h"

#include <gtest/gtest.h>

using namespace kivo;

TEST(FileTileSymbol, OneSymbolPerKindWhateverTheCase) {
    const struct {
        const char* extension;
        const char* symbol;
    } cases[] = {
        {"png", "photo.fill"},       {"JPEG", "photo.fill"},  {"svg", "photo.fill"},
        {"tiff", "photo.fill"},      {"psd", "paintbrush.pointed.fill"},
        {"Sketch", "paintbrush.pointed.fill"},                {"indd", "paintbrush.pointed.fill"},
        {"mov", "film.fill"},        {"AVI", "film.fill"},    {"m4a", "music.note"},
        {"wav", "music.note"},       {"7z", "archivebox.fill"}, {"rar", "archivebox.fill"},
        {"pdf", "doc.richtext.fill"}, {"docx", "doc.fill"},   {"", "doc.fill"},
        {"tar.gz", "doc.fill"},      {"ai ", "doc.fill"},
    };
    for (const auto& [extension, symbol] : cases) {
        EXPECT_EQ(fileTileSymbol(QString::fromUtf8(extension)), QString::fromUtf8(symbol)) << extension;
    }
}
