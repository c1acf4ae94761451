#pragma once

#include <QString>

namespace kivo {

// The first `count` user-perceived characters (grapheme clusters) of a text: a cut never splits a
// letter from its marks or an emoji from its modifiers.
QString firstCharacters(const QString& text, int count);

// A name as one line on which every character it holds shows: each line-break character (line feed,
// carriage return, vertical tab, form feed, next line, line and paragraph separator) as "⏎", and
// every other control character but the tab, which would show nothing, as "�". A file may be named
// so on Linux; shown as it is, its name would be cut at the break, or look like another's.
QString oneLine(const QString& name);

} // namespace kivo
