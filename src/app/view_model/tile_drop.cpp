/*
 * Refuses by count and busy flag first, so front() is reached only with exactly one item, and
 * fills either file or error.
 */
#include "app/view_model/tile_drop.h"

namespace kivo {

TileDrop TileDrop::of(const QList<QUrl>& items, bool busy) {
    if (items.size() != 1 || busy) {
        return {std::nullopt, QStringLiteral("Mỗi lần chỉ thả một tệp nhé.")};
    }
    if (auto file = FilePath::fromFileUrl(items.front().toString(QUrl::FullyEncoded))) {
        return {std::move(file), std::nullopt};
    }
    return {std::nullopt, QStringLiteral("Thả một tệp trên máy.")};
}

} // namespace kivo
