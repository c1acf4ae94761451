#pragma once

#include <QColor>

// The standard named colours the sticker drawings use (a washi band in "pink", a pin in "red" …),
// kept in one table so that every drawing that names a colour shows the same one. Where the file
// manager's labels have a colour of that name, it is that label's colour.
namespace kivo::NamedColors {

enum class Name { pink, orange, mint, blue, grey, red, yellow };

// Opaque sRGB.
QColor color(Name name);

// The colour at `opacity` (0 to 1).
QColor color(Name name, double opacity);

} // namespace kivo::NamedColors
