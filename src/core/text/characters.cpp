/*
 * Shortens and flattens text for display, working on user-perceived characters for the cut and on
 * single UTF-16 units for the replacement.
 */
#include "core/text/characters.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace kivo {

QString firstCharacters(const QString& text, int count) {
    if (count <= 0) {
        return {};
    }
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    int seen = 0;
    // The finder starts at position 0, so the first step ends the first character; -1 means the
    // text has fewer than `count`, and it is returned whole.
    while (graphemes.toNextBoundary() != -1) {
        if (++seen == count) {
            return text.left(graphemes.position());
        }
    }
    return text;
}

QString oneLine(const QString& name) {
    const auto breaks = [](char16_t unit) {
        return (unit >= u'\n' && unit <= u'\r') || unit == u'\u0085' || unit == u'\u2028' || unit == u'\u2029';
    };
    // This range also covers the line breaks below 0xa0, so the loop has to test `breaks` first.
    const auto hidden = [](char16_t unit) { return (unit < u' ' && unit != u'\t') || (unit >= 0x7f && unit < 0xa0); };
    if (std::none_of(name.begin(), name.end(),
                     [&](QChar unit) { return breaks(unit.unicode()) || hidden(unit.unicode()); })) {
        return name;
    }
    QString shown;
    shown.reserve(name.size());
    for (const QChar character : name) {
        const char16_t unit = character.unicode();
        if (breaks(unit)) {
            shown += u'⏎';
        } else if (hidden(unit)) {
            shown += QChar::ReplacementCharacter;
        } else {
            shown += character;
        }
    }
    return shown;
}

} // namespace kivo
