#pragma once

#include <QString>

#include <optional>
#include <string_view>

namespace kivo {

// The length of the UTF-8 sequence at `at` (before `end`) when it is one that strict readers accept
// (RFC 3629: no overlong forms, no surrogates, nothing past U+10FFFF), or 0. One byte for ASCII.
int utf8SequenceLength(const unsigned char* at, const unsigned char* end);

// Decodes UTF-8 and refuses anything that is not valid UTF-8 (file names are never decoded lossily).
// A leading byte order mark is kept as a character.
std::optional<QString> decodeStrictUtf8(std::string_view bytes);

} // namespace kivo
