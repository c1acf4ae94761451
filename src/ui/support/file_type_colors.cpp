/*
 * Turns a file extension into the look of its badge and tile: a pair of colours, a short text and
 * a symbol name. The three functions neither call one another nor share a table, so a kind added
 * to the colours gets no symbol of its own until the symbol table lists it too.
 */
#include "ui/support/file_type_colors.h"

#include "core/text/characters.h"
#include "ui/support/kivo_palette.h"

#include <array>

namespace kivo {
namespace {

// An initializer_list only points at its elements. They live as long as the static table because
// it is brace-initialised in place; a list kept from a temporary would dangle.
struct Kind {
    std::initializer_list<const char*> extensions;
    FileTypeColors colors;
};

} // namespace

FileTypeColors fileTypeColors(const QString& fileExtension) {
    static const std::array<Kind, 8> kinds{{
        {{"psd", "psb"}, {rgb(0.11, 0.32, 0.70), rgb(0.84, 0.91, 1.00)}},
        {{"ai", "eps"}, {rgb(0.57, 0.28, 0.02), rgb(1.00, 0.88, 0.71)}},
        {{"pdf"}, {rgb(0.68, 0.14, 0.20), rgb(1.00, 0.87, 0.89)}},
        {{"jpg", "jpeg", "heic"}, {rgb(0.10, 0.40, 0.28), rgb(0.82, 0.95, 0.88)}},
        {{"png", "webp", "gif"}, {rgb(0.37, 0.24, 0.66), rgb(0.92, 0.87, 0.99)}},
        {{"svg"}, {rgb(0.51, 0.36, 0.02), rgb(1.00, 0.94, 0.75)}},
        {{"mp4", "mov", "m4v"}, {rgb(0.62, 0.17, 0.40), rgb(0.99, 0.86, 0.94)}},
        {{"zip", "7z", "rar"}, {rgb(0.44, 0.31, 0.16), rgb(0.95, 0.88, 0.78)}},
    }};
    const QString lowered = fileExtension.toLower();
    for (const auto& kind : kinds) {
        for (const char* extension : kind.extensions) {
            if (lowered == QLatin1String(extension)) {
                return kind.colors;
            }
        }
    }
    return {rgb(0.30, 0.35, 0.42), rgb(0.88, 0.91, 0.94)};
}

QString fileTypeBadgeText(const QString& fileExtension) {
    if (fileExtension.isEmpty()) {
        return QStringLiteral(u"TỆP");
    }
    // Upper-casing comes before the cut because it can lengthen a text ("ß" becomes "SS"), and the
    // limit must hold for what is shown.
    return firstCharacters(fileExtension.toUpper(), 8);
}

QString fileFallbackSymbol(const QString& fileExtension) {
    struct Symbol {
        std::initializer_list<const char*> extensions;
        const char* name;
    };
    static const std::array<Symbol, 6> symbols{{
        {{"png", "jpg", "jpeg", "heic", "gif", "webp", "tif", "tiff", "svg"}, "photo.fill"},
        {{"psd", "psb", "ai", "fig", "sketch", "indd"}, "paintbrush.pointed.fill"},
        {{"mp4", "mov", "m4v", "avi"}, "film.fill"},
        {{"mp3", "wav", "aac", "m4a"}, "music.note"},
        {{"zip", "7z", "rar"}, "archivebox.fill"},
        {{"pdf"}, "doc.richtext.fill"},
    }};
    for (const Symbol& symbol : symbols) {
        for (const char* extension : symbol.extensions) {
            // Compared as given, without the lower-casing fileTypeColors does: "png" gives
            // "photo.fill", "PNG" gives "doc.fill".
            if (fileExtension == QLatin1String(extension)) {
                return QLatin1String(symbol.name);
            }
        }
    }
    return QStringLiteral("doc.fill");
}

} // namespace kivo

#include "moc_file_type_colors.cpp"
