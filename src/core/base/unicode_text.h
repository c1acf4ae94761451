#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace kivo::UnicodeText {

// Code-point order, which is also UTF-8 byte order ("sorted by text" everywhere in the program).
// Plain QString comparison is UTF-16 order, which puts U+E000..U+FFFF before the astral planes.
std::strong_ordering compareCodePoints(QStringView a, QStringView b);
inline bool codePointLess(QStringView a, QStringView b) {
    return compareCodePoints(a, b) < 0;
}
// The first four units of `text` as one number in code-point order: two texts whose keys differ are
// in the order of their keys; equal keys leave it to compareCodePoints. For lists of short texts
// sorted over and over, such as the words of each file's name.
std::uint64_t codePointOrderKey(QStringView text);

// The order in which lists shown to the user are sorted: the canonically composed (NFC) texts in
// code-point order, case-sensitive and blind to the locale, so that a name stored decomposed (as some
// file systems and archives hand it over) sorts where its composed twin does.
QString plainTextKey(const QString& text);
// Whether `text` is already composed (NFC), so that it is its own plain-text key.
bool isComposed(QStringView text);
std::strong_ordering comparePlainText(const QString& a, const QString& b);

// Stable sort of `items` by the plain-text order of `keyOf(item)`. Each key is composed once, not once
// per comparison.
template <class T, class KeyOf>
void stableSortByPlainText(std::vector<T>& items, KeyOf keyOf) {
    std::vector<std::pair<QString, T>> decorated;
    decorated.reserve(items.size());
    for (T& item : items) {
        QString key = plainTextKey(keyOf(std::as_const(item)));
        decorated.emplace_back(std::move(key), std::move(item));
    }
    std::stable_sort(decorated.begin(), decorated.end(),
                     [](const auto& a, const auto& b) { return codePointLess(a.first, b.first); });
    items.clear();
    for (auto& entry : decorated) items.push_back(std::move(entry.second));
}

// User-perceived characters (extended grapheme clusters).
QStringList graphemes(const QString& text);
qsizetype graphemeCount(const QString& text);

// Canonical decomposition, nonspacing marks dropped, đ/Đ mapped to d/D, recomposed; case kept.
// Vietnamese needs the đ mapping: it has no decomposition, yet "Đồ án" must read like "do an".
QString stripDiacritics(const QString& text);
// stripDiacritics followed by case folding: the key under which names compare "ignoring case and
// diacritics".
QString fold(const QString& text);

// Latin letters (Latin-1, Latin Extended-A, -B and Additional: Vietnamese among them) fold one
// character at a time to what the whole text folds to: each decomposes on its own into a letter and
// combining marks, the marks are dropped, and no letter left over composes with its neighbour. A
// table of each such character's form, made once, spares most names the normaliser's passes.
class LatinForms {
public:
    // Each character's form is what `form` gives for it alone; `form` lower-cases ASCII letters and
    // keeps the rest of ASCII, and the combining marks (U+0300 to U+036F) are dropped.
    explicit LatinForms(QString (*form)(const QString& character));

    // Writes the forms of the characters of `text` one after the other into `out`; false when `text`
    // holds a character outside the table, which then takes the whole way.
    bool write(QStringView text, QVarLengthArray<char16_t, 256>& out) const;

private:
    static constexpr std::size_t longest = 3; // a character's form in UTF-16 units, at most
    static constexpr char16_t latinEnd = 0x250;
    static constexpr char16_t marks = 0x300;
    static constexpr char16_t marksEnd = 0x370;
    static constexpr char16_t additional = 0x1E00;
    static constexpr char16_t additionalEnd = 0x1F00;
    struct Form {
        std::array<char16_t, longest> units{};
        std::uint8_t size = 0;
        bool known = false; // longer forms are left to the whole way
    };
    const Form* find(char16_t unit) const;

    std::array<Form, latinEnd - 0x80> latin_;
    std::array<Form, additionalEnd - additional> extended_;
};

// When `text` opens with `prefix`, compared ignoring case and diacritics, the length (in UTF-16 units
// of `text`) of the part that matched, ending on a character boundary; otherwise none.
std::optional<qsizetype> foldedPrefixLength(const QString& text, const QString& prefix);

// The text without any of `characters` at either end.
QString trimmed(const QString& text, QStringView characters);

// General categories L, M and N.
bool isAlphanumeric(char32_t codePoint);
// A code point with a numeric type (decimal, digit or numeric: fractions, Roman numerals, CJK
// numerals too).
bool hasNumericValue(char32_t codePoint);

// Character properties of one user-perceived character (a grapheme cluster), judged the way names
// are split into words: by its first code point for letter/number, and for case by the whole
// cluster when it has more than one code point.
bool isLetter(QStringView character);
bool isNumber(QStringView character);
bool isUppercase(QStringView character);
bool isLowercase(QStringView character);

} // namespace kivo::UnicodeText
