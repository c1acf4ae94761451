#include "core/base/utf8.h"

#include <cstdint>

namespace kivo {

namespace {

bool continuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

} // namespace

// A unit for every byte that starts a character, two for the four-byte ones. Bytes that are not
// well-formed may count for more units than they would decode to, never for fewer than are written.
qsizetype utf16Length(std::string_view bytes) {
    // Without a branch, so that the compiler counts many bytes at a time.
    qsizetype units = 0;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        units += !continuation(byte) + (byte >= 0xF0);
    }
    return units;
}

// Well-formed UTF-8 is the Unicode Standard's table 3-7: the second byte's range depends on the first,
// which refuses overlong forms, surrogates and code points past U+10FFFF.
bool decodeStrictUtf8(std::string_view bytes, char16_t* out) {
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = in + bytes.size();
    while (in != end) {
        const unsigned char lead = *in;
        if (lead < 0x80) {
            // Most of a name is ASCII, taken a run at a time.
            do {
                *out++ = *in++;
            } while (in != end && *in < 0x80);
            continue;
        }
        const std::ptrdiff_t left = end - in;
        if (lead >= 0xC2 && lead <= 0xDF) {
            if (left < 2 || !continuation(in[1])) return false;
            *out++ = char16_t((lead & 0x1F) << 6 | (in[1] & 0x3F));
            in += 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
            const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
            if (left < 3 || in[1] < low || in[1] > high || !continuation(in[2])) return false;
            *out++ = char16_t((lead & 0x0F) << 12 | (in[1] & 0x3F) << 6 | (in[2] & 0x3F));
            in += 3;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
            const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
            if (left < 4 || in[1] < low || in[1] > high || !continuation(in[2]) || !continuation(in[3])) return false;
            const std::uint32_t code =
                std::uint32_t(lead & 0x07) << 18 | (in[1] & 0x3F) << 12 | (in[2] & 0x3F) << 6 | (in[3] & 0x3F);
            *out++ = char16_t(0xD800 + ((code - 0x10000) >> 10));
            *out++ = char16_t(0xDC00 + ((code - 0x10000) & 0x3FF));
            in += 4;
        } else {
            return false;
        }
    }
    return true;
}

std::optional<QString> decodeStrictUtf8(std::string_view bytes) {
    QString text(utf16Length(bytes), Qt::Uninitialized);
    if (!decodeStrictUtf8(bytes, reinterpret_cast<char16_t*>(text.data()))) {
        return std::nullopt;
    }
    return text;
}

} // namespace kivo
