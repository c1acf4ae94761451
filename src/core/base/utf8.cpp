#include "core/base/utf8.h"

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kivo {

namespace {

// Decodes into [out, outEnd); the end of what was written, or null for anything that is not valid
// UTF-8. Written out rather than through QStringDecoder: a journal of years decodes hundreds of
// thousands of file names at every start, and a scan every listed name, most of them ASCII between a
// few accented letters, and the decoder's set-up and its checks of every byte were a tenth of an
// opening. SSE2 is every x86-64's.
char16_t* decode(std::string_view bytes, char16_t* out, char16_t* const outEnd) {
    const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = at + bytes.size();
    while (at < end) {
#if defined(__SSE2__)
        // ASCII sixteen bytes at a time, widened in two steps, where a whole block fits both sides.
        if (end - at >= 16 && outEnd - out >= 16) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
            const __m128i zero = _mm_setzero_si128();
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(block, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(block, zero));
            const int beyond = _mm_movemask_epi8(block);
            const int ascii = beyond == 0 ? 16 : __builtin_ctz(static_cast<unsigned>(beyond));
            at += ascii;
            out += ascii;
            if (beyond == 0) {
                continue;
            }
        }
#endif
        if (*at < 0x80) {
            *out++ = *at++;
            continue;
        }
        const int length = utf8SequenceLength(at, end);
        if (length == 0) {
            return nullptr;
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
    return out;
}

} // namespace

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

std::optional<QString> decodeStrictUtf8(std::string_view bytes) {
    // Never more UTF-16 units than bytes.
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    char16_t* const start = reinterpret_cast<char16_t*>(text.data());
    const char16_t* const end = decode(bytes, start, start + bytes.size());
    if (!end) {
        return std::nullopt;
    }
    text.truncate(end - start);
    return text;
}

// A unit for every byte that starts a character, two for the four-byte ones. Bytes that are not
// well-formed may count for more units than they decode to, never for fewer than are written.
qsizetype utf16Length(std::string_view bytes) {
    // Without a branch, so that the compiler counts many bytes at a time.
    qsizetype units = 0;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        units += ((byte & 0xC0) != 0x80) + (byte >= 0xF0);
    }
    return units;
}

bool decodeStrictUtf8(std::string_view bytes, char16_t* out, qsizetype units) {
    return decode(bytes, out, out + units) != nullptr;
}

} // namespace kivo
