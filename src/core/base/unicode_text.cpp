/*
 * Orders, folds, splits and classifies text for names, on top of Qt's and ICU's Unicode data. Most
 * functions first try a cheap test (all ASCII, or all below U+0300) and go to the normaliser or
 * the boundary finder only when it fails, so both ways must give the same result. Sorting runs
 * from plainTextKey to compareCodePoints; matching without case and diacritics runs from
 * stripDiacritics to fold to foldedPrefixLength. The one shared state is the table inside fold,
 * made once and only read afterwards.
 */
#include "core/base/unicode_text.h"

#include <QChar>
#include <QTextBoundaryFinder>

#include <unicode/uchar.h>
#include <unicode/unorm2.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

namespace kivo::UnicodeText {

namespace {

bool isAscii(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// Below U+0300 (where the combining marks begin) every UTF-16 unit except CR is a character of its
// own, so most names need no boundary analysis at all.
bool isOneUnitPerCharacter(QStringView text) {
    // CR is left out because CR LF is a single grapheme cluster of two units.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x300 && c != u'\r'; });
}

// An unpaired surrogate is passed to `visit` as its own value, so broken text loses nothing on the
// way.
template <class Visit>
void forEachCodePoint(QStringView text, Visit visit) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t code = text[i].unicode();
        if (QChar::isHighSurrogate(code) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        visit(code);
    }
}

char32_t firstCodePoint(QStringView text) {
    char32_t first = 0;
    if (!text.isEmpty()) {
        first = text[0].unicode();
        if (text[0].isHighSurrogate() && text.size() > 1 && text[1].isLowSurrogate()) {
            first = QChar::surrogateToUcs4(text[0], text[1]);
        }
    }
    return first;
}

// An unpaired surrogate counts as one code point too, in step with firstCodePoint.
bool isSingleCodePoint(QStringView text) {
    return text.size() == 1 || (text.size() == 2 && text[0].isHighSurrogate() && text[1].isLowSurrogate());
}

bool anyCased(QStringView text) {
    bool cased = false;
    forEachCodePoint(text, [&](char32_t code) { cased = cased || u_hasBinaryProperty(UChar32(code), UCHAR_CASED); });
    return cased;
}

// UTF-16 order differs from code-point order only where a surrogate meets a unit of U+E000..U+FFFF;
// shifting those two ranges at the first difference gives code-point order.
char16_t codePointRank(char16_t unit) {
    // Surrogates move up to F800..FFFF and E000..FFFF down to D800..F7FF, so no two units share a
    // rank. U+FF01 ranks F701, below F83D, the rank of the D83D that opens U+1F600.
    if (unit >= 0xD800 && unit <= 0xDFFF) return char16_t(unit + 0x2000);
    if (unit >= 0xE000) return char16_t(unit - 0x800);
    return unit;
}

} // namespace

std::strong_ordering compareCodePoints(QStringView a, QStringView b) {
    const qsizetype common = std::min(a.size(), b.size());
    const char16_t* x = a.utf16();
    const char16_t* y = b.utf16();
    // Texts sorted together share long beginnings (the paths of one folder): those are passed over
    // four units at a time.
    qsizetype i = 0;
    // The blocks are only tested for equality: on a little-endian machine their numeric order is
    // not the order of the units. A differing block leaves `i` at its start, and the loop below
    // finds the unit that differs.
    for (std::uint64_t u = 0, v = 0; i + 4 <= common; i += 4) {
        std::memcpy(&u, x + i, sizeof u);
        std::memcpy(&v, y + i, sizeof v);
        if (u != v) {
            break;
        }
    }
    for (; i < common; ++i) {
        if (x[i] != y[i]) {
            return codePointRank(x[i]) <=> codePointRank(y[i]);
        }
    }
    // One text begins the other, or they are equal: the shorter comes first.
    return a.size() <=> b.size();
}

std::uint64_t codePointOrderKey(QStringView text) {
    // A text shorter than four units is filled with rank 0, below every unit but NUL's: it comes
    // before the longer texts it begins, and a NUL leaves the keys equal.
    std::uint64_t key = 0;
    // The first unit ends up in the top sixteen bits and so weighs most: "ab" gives
    // 0x0061006200000000.
    for (qsizetype i = 0; i < 4; ++i) key = key << 16 | (i < text.size() ? codePointRank(text.utf16()[i]) : 0u);
    return key;
}

QString plainTextKey(const QString& text) {
    // Below U+0300 nothing composes, and most names never reach that far.
    if (isOneUnitPerCharacter(text)) return text;
    return text.normalized(QString::NormalizationForm_C);
}

// False also when ICU reports an error: a caller that then composes the text needlessly still gets
// the right key.
bool isComposed(QStringView text) {
    if (isOneUnitPerCharacter(text)) return true;
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* nfc = unorm2_getNFCInstance(&status);
    if (U_FAILURE(status)) return false;
    const UBool composed =
        unorm2_isNormalized(nfc, reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()), &status);
    return U_SUCCESS(status) && composed;
}

std::strong_ordering comparePlainText(const QString& a, const QString& b) {
    return compareCodePoints(plainTextKey(a), plainTextKey(b));
}

QStringList graphemes(const QString& text) {
    QStringList characters;
    if (isOneUnitPerCharacter(text)) {
        characters.reserve(text.size());
        for (QChar c : text) characters.append(QString(c));
        return characters;
    }
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    // The finder starts at 0 and each boundary closes one cluster, so the pieces joined give
    // `text` again; -1 means no boundary is left.
    for (qsizetype end = finder.toNextBoundary(); end != -1; end = finder.toNextBoundary()) {
        if (end > start) characters.append(text.mid(start, end - start));
        start = end;
    }
    return characters;
}

// Equals graphemes(text).size() without making a string for each character; both have to split
// alike.
qsizetype graphemeCount(const QString& text) {
    if (isOneUnitPerCharacter(text)) return text.size();
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    for (qsizetype end = finder.toNextBoundary(); end != -1; end = finder.toNextBoundary()) {
        if (end > 0) ++count;
    }
    return count;
}

QString stripDiacritics(const QString& text) {
    if (isAscii(text)) return text;
    // Decomposing first turns marks into code points of their own: "ế" becomes e, U+0302, U+0301,
    // and only the e survives the loop.
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString stripped;
    stripped.reserve(decomposed.size());
    forEachCodePoint(decomposed, [&](char32_t code) {
        if (code == U'\u0111') {
            stripped.append(u'd');
        } else if (code == U'\u0110') {
            stripped.append(u'D');
        } else if (QChar::category(code) != QChar::Mark_NonSpacing) {
            stripped.append(QChar::fromUcs4(code));
        }
    });
    // Below U+0300 there is nothing left to compose (most names once their marks are gone).
    if (isOneUnitPerCharacter(stripped)) return stripped;
    // Decomposition also splits what carries no diacritic: a Hangul syllable falls into letters,
    // which the loop keeps and this joins again.
    return stripped.normalized(QString::NormalizationForm_C);
}

// Calls `form` 720 times, for U+0080..U+024F and U+1E00..U+1EFF. A form longer than `longest`
// units stays unknown, and write() then refuses texts with that character.
LatinForms::LatinForms(QString (*form)(const QString& character)) {
    const auto made = [&](char16_t unit) {
        const QString text = form(QString(QChar(unit)));
        Form entry;
        entry.known = text.size() <= qsizetype(longest);
        if (entry.known) {
            entry.size = std::uint8_t(text.size());
            std::copy(text.utf16(), text.utf16() + text.size(), entry.units.begin());
        }
        return entry;
    };
    for (char16_t unit = 0x80; unit < latinEnd; ++unit) latin_[unit - 0x80] = made(unit);
    for (char16_t unit = additional; unit < additionalEnd; ++unit) extended_[unit - additional] = made(unit);
}

// `unit` must be 0x80 or above, or the index would fall before the table; write() deals with ASCII
// first. Null means outside both ranges or a form too long to store.
const LatinForms::Form* LatinForms::find(char16_t unit) const {
    const Form* form = unit < latinEnd                              ? &latin_[unit - 0x80]
                       : unit >= additional && unit < additionalEnd ? &extended_[unit - additional]
                                                                    : nullptr;
    return form && form->known ? form : nullptr;
}

// Sizes `out` for the worst case, three units per character, so that the loop needs no bounds
// checks, and cuts it at the end. After false, `out` holds a partial result at the full size and
// must not be used.
bool LatinForms::write(QStringView text, QVarLengthArray<char16_t, 256>& out) const {
    // A character may stand for several.
    out.resize(text.size() * qsizetype(longest));
    char16_t* const begin = out.data();
    char16_t* end = begin;
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit < 0x80) {
            *end++ = unit >= u'A' && unit <= u'Z' ? char16_t(unit + (u'a' - u'A')) : unit;
        } else if (const Form* form = find(unit)) {
            end = std::copy_n(form->units.begin(), form->size, end);
        } else if (unit < marks || unit >= marksEnd) {
            // Combining marks pass both tests and write nothing, so e followed by U+0301 gives
            // "e", as "é" does.
            return false;
        }
    }
    out.resize(end - begin);
    return true;
}

QString fold(const QString& text) {
    if (isAscii(text)) return text.toLower();
    // Built by the first text that is not ASCII. The lambda must take the same steps as the last
    // line of fold, and must not call fold, which would enter this initialisation again.
    static const LatinForms latin([](const QString& character) { return stripDiacritics(character).toCaseFolded(); });
    QVarLengthArray<char16_t, 256> folded;
    if (latin.write(text, folded)) return QString(reinterpret_cast<const QChar*>(folded.data()), folded.size());
    return stripDiacritics(text).toCaseFolded();
}

std::optional<qsizetype> foldedPrefixLength(const QString& text, const QString& prefix) {
    const QString wanted = fold(prefix);
    // A prefix of nothing but combining marks folds to nothing as well, and matches at length 0.
    if (wanted.isEmpty()) return 0;
    // Between ASCII texts folding changes only case, so lengths agree. Both must be ASCII: the
    // prefix "do" also matches "Đồ".
    if (isAscii(text) && isAscii(prefix)) {
        if (QStringView(text).startsWith(prefix, Qt::CaseInsensitive)) return prefix.size();
        return std::nullopt;
    }
    // Folding can change lengths (decomposition, dropped marks), so the match is found by folding
    // the text one character at a time until the folded prefix is used up.
    QString folded;
    qsizetype position = 0;
    for (const QString& character : graphemes(text)) {
        folded += fold(character);
        position += character.size();
        // With prefix "do", a "Đồ" whose ồ is stored as o and two marks folds to "d", then "do",
        // and gives 1 + 3 = 4. A character whose form runs past the prefix is no match.
        if (folded.size() >= wanted.size()) {
            if (folded == wanted) return position;
            return std::nullopt;
        }
        if (!wanted.startsWith(folded)) return std::nullopt;
    }
    return std::nullopt;
}

// `characters` is a set of single UTF-16 units, its order irrelevant. A text made up of them alone
// comes back empty.
QString trimmed(const QString& text, QStringView characters) {
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && characters.contains(text[start])) ++start;
    while (end > start && characters.contains(text[end - 1])) --end;
    return text.mid(start, end - start);
}

bool isAlphanumeric(char32_t codePoint) {
    // Most of a name is ASCII, whose only letters and digits are these.
    if (codePoint < 0x80) {
        // Setting bit 0x20 lays A..Z over a..z; no other ASCII character lands in that range.
        const char32_t lower = codePoint | 0x20;
        return (codePoint >= U'0' && codePoint <= U'9') || (lower >= U'a' && lower <= U'z');
    }
    switch (QChar::category(codePoint)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    // Marks count, so a letter stored decomposed is alphanumeric throughout.
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Number_DecimalDigit:
    case QChar::Number_Letter:
    case QChar::Number_Other:
        return true;
    default:
        return false;
    }
}

bool hasNumericValue(char32_t codePoint) {
    return u_getIntPropertyValue(UChar32(codePoint), UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

bool isLetter(QStringView character) {
    return !character.isEmpty() && QChar::isLetter(firstCodePoint(character));
}

// Not the opposite of isLetter: the CJK numeral 三 is both a letter and a number.
bool isNumber(QStringView character) {
    return !character.isEmpty() && hasNumericValue(firstCodePoint(character));
}

bool isUppercase(QStringView character) {
    if (character.isEmpty()) return false;
    if (isSingleCodePoint(character)) return u_isUUppercase(UChar32(firstCodePoint(character)));
    // anyCased keeps out clusters without case: the digit 1 with an enclosing keycap equals its
    // own upper and lower form, and would otherwise pass as both.
    return character.toString().toUpper() == character && anyCased(character);
}

bool isLowercase(QStringView character) {
    if (character.isEmpty()) return false;
    // A titlecase letter such as U+01C5 is neither lowercase nor uppercase here.
    if (isSingleCodePoint(character)) return u_isULowercase(UChar32(firstCodePoint(character)));
    return character.toString().toLower() == character && anyCased(character);
}

} // namespace kivo::UnicodeText
