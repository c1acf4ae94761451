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

// Most names are Latin letters (Vietnamese among them), marks and ASCII: for those, folding and lower
// casing the whole text gives what they give each character alone (UnicodeText::fold treats such a
// text one character at a time, and lower casing never looks at a character's neighbours), so each
// character's normal form is read from a table made once. A text with any other character takes the
// whole way.
class LatinNormalForms {
public:
    // Writes the normal form of `text` into `normalized`; false when it holds a character outside the
    // table.
    bool write(QStringView text, QVarLengthArray<char16_t, 256>& normalized) const {
        // A character may stand for several.
        normalized.resize(text.size() * qsizetype(longest));
        char16_t* const begin = normalized.data();
        char16_t* out = begin;
        for (const QChar c : text) {
            const char16_t unit = c.unicode();
            if (unit < 0x80) {
                *out++ = unit >= u'A' && unit <= u'Z' ? char16_t(unit + (u'a' - u'A')) : unit;
            } else if (const Form* form = find(unit)) {
                out = std::copy_n(form->units.begin(), form->size, out);
            } else if (unit < marks || unit >= marksEnd) {
                return false;
            }
        }
        normalized.resize(out - begin);
        return true;
    }

    static const LatinNormalForms& table() {
        static const LatinNormalForms made;
        return made;
    }

private:
    static constexpr std::size_t longest = 3;
    static constexpr char16_t latinEnd = 0x250; // Latin-1, Latin Extended-A and -B
    static constexpr char16_t marks = 0x300;    // Combining Diacritical Marks, all dropped
    static constexpr char16_t marksEnd = 0x370;
    static constexpr char16_t additional = 0x1E00; // Latin Extended Additional: Vietnamese tones
    static constexpr char16_t additionalEnd = 0x1F00;
    struct Form {
        std::array<char16_t, longest> units{};
        std::uint8_t size = 0;
        bool known = false;
    };

    LatinNormalForms() {
        const auto form = [](char16_t unit) {
            const QString normalized = UnicodeText::fold(QString(QChar(unit))).toLower();
            Form made;
            made.known = normalized.size() <= qsizetype(longest);
            if (made.known) {
                made.size = std::uint8_t(normalized.size());
                std::copy(normalized.utf16(), normalized.utf16() + normalized.size(), made.units.begin());
            }
            return made;
        };
        for (char16_t unit = 0x80; unit < latinEnd; ++unit) latin_[unit - 0x80] = form(unit);
        for (char16_t unit = additional; unit < additionalEnd; ++unit) extended_[unit - additional] = form(unit);
    }

    const Form* find(char16_t unit) const {
        const Form* form = unit < latinEnd                              ? &latin_[unit - 0x80]
                           : unit >= additional && unit < additionalEnd ? &extended_[unit - additional]
                                                                        : nullptr;
        return form && form->known ? form : nullptr;
    }

    std::array<Form, latinEnd - 0x80> latin_;
    std::array<Form, additionalEnd - additional> extended_;
};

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
    if (LatinNormalForms::table().write(text, latin_)) return QStringView(latin_.data(), latin_.size());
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
    const QStringView core = withoutOuterDigits(token);
    if (core == u"v" || isGeneric(core)) return false;
    if (!isNumberOnly(token)) return UnicodeText::graphemeCount(token) >= 2;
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
