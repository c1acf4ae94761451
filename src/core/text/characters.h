#pragma once

#include <QString>

namespace kivo {

// The first `count` user-perceived characters (grapheme clusters) of a text: a cut never splits a
// letter from its marks or an emoji from its modifiers.
QString firstCharacters(const QString& text, int count);

} // namespace kivo
