/*
 * Looks a lower-cased extension up in a fixed table of six kinds and returns the symbol of the
 * first one that lists it, else the plain document.
 */
#include "ui/support/file_tile_symbol.h"

#include <array>
#include <initializer_list>

namespace kivo {

QString fileTileSymbol(const QString& fileExtension) {
    struct Kind {
        std::initializer_list<const char*> extensions;
        const char* symbol;
    };
    static const std::array<Kind, 6> kinds{{
        {{"png", "jpg", "jpeg", "heic", "gif", "webp", "tif", "tiff", "svg"}, "photo.fill"},
        {{"psd", "psb", "ai", "fig", "sketch", "indd"}, "paintbrush.pointed.fill"},
        {{"mp4", "mov", "m4v", "avi"}, "film.fill"},
        {{"mp3", "wav", "aac", "m4a"}, "music.note"},
        {{"zip", "7z", "rar"}, "archivebox.fill"},
        {{"pdf"}, "doc.richtext.fill"},
    }};
    // The table holds lower-case names without a dot: "PNG" becomes "png" and gives "photo.fill",
    // while ".png" matches nothing and ends at "doc.fill".
    const QString lowered = fileExtension.toLower();
    for (const Kind& kind : kinds) {
        for (const char* extension : kind.extensions) {
            if (lowered == QLatin1String(extension)) {
                return QLatin1String(kind.symbol);
            }
        }
    }
    return QStringLiteral("doc.fill");
}

} // namespace kivo
