#include "core/base/uuid.h"

#include <array>
#include <cstdint>
#include <type_traits>

namespace kivo {

Uuid newUuid() {
    return QUuid::createUuid();
}

QString uuidText(const Uuid& id) {
    const std::array<char, 36> text = uuidCharacters(id);
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Written out rather than through QUuid::toString and an upper-casing copy: a batch writes two for
// each of its entries.
std::array<char, 36> uuidCharacters(const Uuid& id) {
    static constexpr char digits[] = "0123456789ABCDEF";
    // The sixteen bytes in the text's order, as QUuid::toRfc4122 gives them.
    const std::uint8_t bytes[16] = {static_cast<std::uint8_t>(id.data1 >> 24),
                                    static_cast<std::uint8_t>(id.data1 >> 16),
                                    static_cast<std::uint8_t>(id.data1 >> 8),
                                    static_cast<std::uint8_t>(id.data1),
                                    static_cast<std::uint8_t>(id.data2 >> 8),
                                    static_cast<std::uint8_t>(id.data2),
                                    static_cast<std::uint8_t>(id.data3 >> 8),
                                    static_cast<std::uint8_t>(id.data3),
                                    id.data4[0],
                                    id.data4[1],
                                    id.data4[2],
                                    id.data4[3],
                                    id.data4[4],
                                    id.data4[5],
                                    id.data4[6],
                                    id.data4[7]};
    std::array<char, 36> text{};
    std::size_t at = 0;
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text[at++] = '-';
        text[at++] = digits[bytes[i] >> 4];
        text[at++] = digits[bytes[i] & 0xF];
    }
    return text;
}

namespace {

// The values of the ASCII hexadecimal digits, -1 for every other byte: digits of other scripts, which
// QChar::isDigit accepts, are no part of an identifier. A table, since the digits of random
// identifiers would mislead every branch.
constexpr std::array<std::int8_t, 128> hexDigits = [] {
    std::array<std::int8_t, 128> values{};
    values.fill(-1);
    for (int i = 0; i < 10; ++i) values['0' + i] = static_cast<std::int8_t>(i);
    for (int i = 0; i < 6; ++i) {
        values['a' + i] = static_cast<std::int8_t>(10 + i);
        values['A' + i] = static_cast<std::int8_t>(10 + i);
    }
    return values;
}();

template <class Char>
int hexDigit(Char c) {
    const auto unit = static_cast<std::make_unsigned_t<Char>>(c);
    return unit < hexDigits.size() ? hexDigits[unit] : -1;
}

// Read by hand rather than through QUuid::fromString, which accepts braces and more: every entry of a
// journal holds two of these, and a start reads them all.
template <class Text>
std::optional<Uuid> parse(const Text& text) {
    if (text.size() != 36 || text[8] != '-' || text[13] != '-' || text[18] != '-' || text[23] != '-') {
        return std::nullopt;
    }
    // Where each byte's two digits begin, past the dashes.
    constexpr int starts[16] = {0, 2, 4, 6, 9, 11, 14, 16, 19, 21, 24, 26, 28, 30, 32, 34};
    std::uint8_t bytes[16];
    int invalid = 0;
    for (int i = 0; i < 16; ++i) {
        const int high = hexDigit(text[starts[i]]);
        const int low = hexDigit(text[starts[i] + 1]);
        invalid |= high | low;
        bytes[i] = static_cast<std::uint8_t>(high << 4 | low);
    }
    if (invalid < 0) {
        return std::nullopt;
    }
    return Uuid(static_cast<uint>(bytes[0] << 24 | bytes[1] << 16 | bytes[2] << 8 | bytes[3]),
                static_cast<ushort>(bytes[4] << 8 | bytes[5]), static_cast<ushort>(bytes[6] << 8 | bytes[7]), bytes[8],
                bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
}

} // namespace

std::optional<Uuid> parseUuid(const QString& text) {
    return parse(
        std::u16string_view(reinterpret_cast<const char16_t*>(text.constData()), static_cast<size_t>(text.size())));
}

std::optional<Uuid> parseUuidCharacters(std::string_view text) {
    return parse(text);
}

} // namespace kivo
