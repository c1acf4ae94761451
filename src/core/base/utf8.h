#pragma once

#include <QString>

#include <optional>
#include <string_view>

namespace kivo {

// Decodes UTF-8 and refuses anything that is not valid UTF-8 (file names are never decoded lossily):
// a truncated or overlong sequence, a stray continuation byte, an encoded surrogate or a code point
// past U+10FFFF. A leading byte-order mark is kept as the character it is.
std::optional<QString> decodeStrictUtf8(std::string_view bytes);

// The same in two steps, for a text made of several pieces in one allocation: the number of UTF-16
// units that `bytes` decode to when they are valid, then the decoding into `out`, which has room for
// that many. False, with some of them written, for anything that is not valid UTF-8.
qsizetype utf16Length(std::string_view bytes);
bool decodeStrictUtf8(std::string_view bytes, char16_t* out);

} // namespace kivo
