#include "core/classification/tokens.h"

#include "core/base/unicode_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

namespace kivo::Tokens {

namespace {

// Words that appear in the names of every project and therefore tell projects apart not at all.
constexpr std::array<QStringView, 22> genericWords{
    u"final", u"new",        u"copy",   u"image", u"export", u"untitled", u"version",   u"edit",
    u"test",  u"screenshot", u"screen", u"shot",  u"kv",     u"ref",      u"reference", u"assets",
    u"pack",  u"logo",       u"pdf",    u"psd",   u"png",    u"jpg",
};

bool isGeneric(QStringView word) {
    return std::find(genericWords.begin(), genericWords.end(), word) != genericWords.end();
}

// Length in UTF-16 units of the code point that starts at `index` (or ends just before it).
qsizetype unitsAt(QStringView text, qsizetype index) {
    return text[index].isHighSurrogate() && index + 1 < text.size() && text[index + 1].isLowSurrogate() ? 2 : 1;
}
qsizetype unitsBefore(QStringView text, qsizetype end) {
    return text[end - 1].isLowSurrogate() && end >= 2 && text[end - 2].isHighSurrogate() ? 2 : 1;
}
char32_t codePointAt(QStringView text, qsizetype index, qsizetype units) {
    return units == 2 ? QChar::surrogateToUcs4(text[index], text[index + 1]) : text[index].unicode();
}

// The token without the decimal digits (of any script) at either end: "final2" and "2final" are
// still the generic word, "v12" is still a version tag.
QStringView withoutOuterDigits(const QString& token) {
    qsizetype start = 0;
    qsizetype end = token.size();
    while (start < end) {
        const qsizetype units = unitsAt(token, start);
        if (!QChar::isDigit(codePointAt(token, start, units))) break;
        start += units;
    }
    while (end > start) {
        const qsizetype units = unitsBefore(token, end);
        if (!QChar::isDigit(codePointAt(token, end - units, units))) break;
        end -= units;
    }
    return QStringView(token).mid(start, end - start);
}

bool isNumberOnly(const QString& token) {
    // Folded tokens are mostly plain letters and digits.
    if (std::all_of(token.begin(), token.end(), [](QChar c) { return c.unicode() < 0x80; })) {
        return std::all_of(token.begin(), token.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    }
    const QStringList characters = UnicodeText::graphemes(token);
    return std::all_of(characters.begin(), characters.end(), [](const QString& c) { return UnicodeText::isNumber(c); });
}

// An ASCII decimal run read as a signed 64-bit value; none for other digits or when it does not fit
// (a long run of digits is a serial number, not a year, and must not overflow).
std::optional<std::int64_t> asciiDecimal(const QString& token) {
    std::int64_t value = 0;
    for (QChar c : token) {
        if (c < u'0' || c > u'9') return std::nullopt;
        const int digit = c.unicode() - u'0';
        if (value > (std::numeric_limits<std::int64_t>::max() - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

} // namespace

QString normalize(QStringView text) {
    Normalizer normalizer;
    return normalizer(text).toString();
}

QStringView Normalizer::operator()(QStringView text) {
    // Folding and lower casing a Latin text whole gives what they give each character alone: lower
    // casing never looks at a character's neighbours.
    static const UnicodeText::LatinForms latin(
        [](const QString& character) { return UnicodeText::fold(character).toLower(); });
    if (latin.write(text, latin_)) return QStringView(latin_.data(), latin_.size());
    other_ = UnicodeText::fold(text.toString()).toLower();
    return other_;
}

QVarLengthArray<QStringView, 16> split(QStringView normalized) {
    QVarLengthArray<QStringView, 16> tokens;
    qsizetype start = 0;
    qsizetype index = 0;
    while (index < normalized.size()) {
        const char16_t unit = normalized[index].unicode();
        // Most of a name is ASCII, whose only letters and digits are these.
        const char16_t lower = unit | 0x20;
        const bool ascii = unit < 0x80;
        const qsizetype units = ascii ? 1 : unitsAt(normalized, index);
        if (ascii ? !((unit >= u'0' && unit <= u'9') || (lower >= u'a' && lower <= u'z'))
                  : !UnicodeText::isAlphanumeric(codePointAt(normalized, index, units))) {
            if (index > start) tokens.append(normalized.mid(start, index - start));
            start = index + units;
        }
        index += units;
    }
    if (index > start) tokens.append(normalized.mid(start, index - start));
    return tokens;
}

QStringList all(const QString& text) {
    const QString normalized = normalize(text);
    QStringList tokens;
    for (const QStringView token : split(normalized)) tokens.append(token.toString());
    return tokens;
}

bool isMeaningful(const QString& token) {
    // A number in ASCII digits, which most names carry and which is new to a classification pass more
    // often than any word, is judged by its digits alone: it has no core and is one number.
    const bool digits =
        !token.isEmpty() && std::all_of(token.begin(), token.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!digits) {
        const QStringView core = withoutOuterDigits(token);
        if (core == u"v" || isGeneric(core)) return false;
        if (!isNumberOnly(token)) return UnicodeText::graphemeCount(token) >= 2;
    }
    if (UnicodeText::graphemeCount(token) < 4) return false;
    const auto value = asciiDecimal(token);
    return !(value && *value >= 1900 && *value <= 2100);
}

QStringList meaningfulAmong(const QStringList& tokens) {
    QStringList kept;
    for (const QString& token : tokens) {
        if (isMeaningful(token)) kept.append(token);
    }
    std::sort(kept.begin(), kept.end(), UnicodeText::codePointLess);
    kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
    return kept;
}

QStringList meaningful(const QString& text) {
    return meaningfulAmong(all(text));
}

bool aliasMatches(const QString& alias, const QString& filename) {
    const QStringList aliasTokens = all(alias);
    if (aliasTokens.isEmpty()) return false;
    const QStringList fileTokens = all(filename);
    if (fileTokens.size() < aliasTokens.size() || meaningfulAmong(aliasTokens).isEmpty()) return false;
    return std::search(fileTokens.begin(), fileTokens.end(), aliasTokens.begin(), aliasTokens.end()) !=
           fileTokens.end();
}

} // namespace kivo::Tokens
