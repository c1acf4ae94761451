#include "core/base/utf8.h"

#include <cstdint>
#include <cstring>

namespace kivo {

int utf8SequenceLength(const unsigned char* at, const unsigned char* end) {
    const auto continues = [&](std::ptrdiff_t i, unsigned char low = 0x80, unsigned char high = 0xBF) {
        return at + i < end && at[i] >= low && at[i] <= high;
    };
    const unsigned char lead = at[0];
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return continues(1) ? 2 : 0;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        const bool second = lead == 0xE0 ? continues(1, 0xA0) : lead == 0xED ? continues(1, 0x80, 0x9F) : continues(1);
        return second && continues(2) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const bool second = lead == 0xF0 ? continues(1, 0x90) : lead == 0xF4 ? continues(1, 0x80, 0x8F) : continues(1);
        return second && continues(2) && continues(3) ? 4 : 0;
    }
    return 0;
}

// Written out rather than through QStringDecoder: a journal of years decodes hundreds of thousands of
// file names at every start, most of them ASCII between a few accented letters, and the decoder's
// set-up and its checks of every byte were a tenth of an opening.
std::optional<QString> decodeStrictUtf8(std::string_view bytes) {
    const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = at + bytes.size();
    // Never more UTF-16 units than bytes.
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    while (at < end) {
        // ASCII eight bytes at a time.
        while (end - at >= 8) {
            std::uint64_t word;
            std::memcpy(&word, at, 8);
            if (word & 0x8080808080808080u) break;
            for (int i = 0; i < 8; ++i) out[i] = at[i];
            at += 8;
            out += 8;
        }
        if (at == end) break;
        if (*at < 0x80) {
            *out++ = *at++;
            continue;
        }
        const int length = utf8SequenceLength(at, end);
        if (length == 0) {
            return std::nullopt;
        }
        char32_t code = at[0] & (0x7F >> length);
        for (int i = 1; i < length; ++i) code = code << 6 | (at[i] & 0x3F);
        at += length;
        if (code < 0x10000) {
            *out++ = static_cast<char16_t>(code);
        } else {
            *out++ = static_cast<char16_t>(0xD7C0 + (code >> 10));
            *out++ = static_cast<char16_t>(0xDC00 | (code & 0x3FF));
        }
    }
    text.truncate(out - reinterpret_cast<const char16_t*>(text.constData()));
    return text;
}

} // namespace kivo
