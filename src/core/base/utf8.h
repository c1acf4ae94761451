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

// The same in two steps, for a text made of several pieces in one allocation: the number of UTF-16
// units that `bytes` decode to when they are valid, then the decoding into `out`, which has room for
// `units` of them. False, with some of them written, for anything that is not valid UTF-8.
qsizetype utf16Length(std::string_view bytes);
bool decodeStrictUtf8(std::string_view bytes, char16_t* out, qsizetype units);

} // namespace kivo
