#pragma once

#include <QString>

namespace kivo::json {

// Compact JSON text laid out for reading: each member and element on a line of its own, indented
// by two spaces a level, a space after each colon, empty objects and arrays left as "{}" and "[]".
// Only the white space between tokens changes; every character of the values stays as it was, so
// what is shown is exactly what is sent. A text that is no valid JSON comes back unchanged.
QString indented(const QString& text);

} // namespace kivo::json
