#include "core/text/characters.h"

#include <QTextBoundaryFinder>

namespace kivo {

QString firstCharacters(const QString& text, int count) {
    if (count <= 0) {
        return {};
    }
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    int seen = 0;
    while (graphemes.toNextBoundary() != -1) {
        if (++seen == count) {
            return text.left(graphemes.position());
        }
    }
    return text;
}

} // namespace kivo
