#include "core/classification/name_markers.h"

#include "core/base/unicode_text.h"

#include <QRegularExpression>

#include <algorithm>

namespace kivo::NameMarkers {

namespace {

// Untranslated: markers the file manager or the user put in front of a copy, each with its separator.
const QStringList& copyPrefixes() {
    static const QStringList prefixes{u"bản sao của "_qs, u"ban sao cua "_qs, u"bản sao "_qs, u"ban sao "_qs,
                                      u"copy of "_qs,     u"copy "_qs,        u"draft "_qs,   u"draft_"_qs,
                                      u"draft-"_qs,       u"final "_qs,       u"final_"_qs,   u"final-"_qs};
    return prefixes;
}

const QStringList& workFileSuffixes() {
    static const QStringList suffixes{u"-WF"_qs, u"_WF"_qs, u"-wf"_qs, u"_wf"_qs, u" WF"_qs, u" wf"_qs};
    return suffixes;
}

constexpr QStringView boundaryCharacters = u" -_–—.\t";

// How much of `text` the prefix takes when its words may be written apart by any run of boundary
// characters, or run together: the same project written "Tết 2027", "Tet_2027" or "Tet2027".
std::optional<qsizetype> spacedPrefixLength(const QString& text, const QString& prefix) {
    static const QRegularExpression boundaries(u"[ \\-_–—.\\t]+"_qs);
    qsizetype position = 0;
    bool first = true;
    for (const QString& word : prefix.split(boundaries, Qt::SkipEmptyParts)) {
        if (!first) {
            while (position < text.size() && boundaryCharacters.contains(text[position])) ++position;
        }
        first = false;
        const auto length = UnicodeText::foldedPrefixLength(text.mid(position), word);
        if (!length) return std::nullopt;
        position += *length;
    }
    return position;
}

// An emoji or other symbol, or a closing bracket or quotation mark: what may end a name that is
// decorated ("🎉Lumen🎉", "[Lumen]") without being part of a longer word, as an apostrophe is
// ("Lumen's").
bool closesAName(const QString& character) {
    const QList<uint> codes = character.toUcs4();
    if (codes.isEmpty()) return false;
    switch (QChar::category(char32_t(codes.constFirst()))) {
    case QChar::Symbol_Math:
    case QChar::Symbol_Currency:
    case QChar::Symbol_Modifier:
    case QChar::Symbol_Other:
    case QChar::Punctuation_Close:
    case QChar::Punctuation_FinalQuote:
        return true;
    default:
        return false;
    }
}

} // namespace

QString withoutCopyPrefix(const QString& text) {
    for (const QString& prefix : copyPrefixes()) {
        if (const auto length = UnicodeText::foldedPrefixLength(text, prefix)) {
            return text.mid(*length).trimmed();
        }
    }
    return text;
}

QString withoutCounter(const QString& text) {
    return splitCounter(text).rest;
}

QString withoutCopySuffix(const QString& text) {
    // Read in the folded text, so "Bản sao", "BAN SAO" and "ban sao" are one word; folding may
    // change lengths, so each folded unit remembers where its character starts in the text.
    // Untranslated: the words a copy's name ends with.
    static const QRegularExpression copyWord(
        uR"((?:\s*[-–—]\s*|\s+|_)(?:\((?:copy|ban sao)(?:\s+\d+)?\)|(?:copy|ban sao)(?:\s+\d+)?)$)"_qs,
        QRegularExpression::UseUnicodePropertiesOption);
    // Most names hold neither word; folding them character by character would be wasted.
    if (!text.contains(u"copy"_qs, Qt::CaseInsensitive) && !text.contains(u"sao"_qs, Qt::CaseInsensitive)) {
        return text;
    }
    const QStringList characters = UnicodeText::graphemes(text);
    QString folded;
    QList<qsizetype> starts;
    qsizetype position = 0;
    for (const QString& character : characters) {
        const QString foldedCharacter = UnicodeText::fold(character);
        for (qsizetype i = 0; i < foldedCharacter.size(); ++i) starts.append(position);
        folded += foldedCharacter;
        position += character.size();
    }
    const QRegularExpressionMatch match = copyWord.match(folded);
    if (!match.hasMatch() || match.capturedStart() == 0) return text;
    return text.left(starts[match.capturedStart()]);
}

QString withoutTrailingNumber(const QString& text) {
    static const QRegularExpression copyNumber(uR"([-_]\d+$)"_qs);
    const QRegularExpressionMatch match = copyNumber.match(text);
    // The seconds of a time stamp are no copy's number.
    if (!match.hasMatch() || match.capturedStart() == 0 ||
        overlaps(timeStamps(text), match.capturedStart(), match.capturedEnd())) {
        return text;
    }
    return text.left(match.capturedStart());
}

Counted splitCounter(const QString& text) {
    static const QRegularExpression counter(uR"(\s*\((\d+)\)$)"_qs, QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch match = counter.match(text);
    if (!match.hasMatch()) return Counted{text, std::nullopt};
    return Counted{text.left(match.capturedStart()), match.captured(1)};
}

QList<Span> timeStamps(const QString& text) {
    // A year first (its separators alike) or a day first (with separators, else it is any number);
    // then, after a space, "_", "T", "-", " at " or " lúc ", hours, minutes, perhaps seconds and their
    // fraction, perhaps AM or PM. No digit may touch either end: "120240512" holds no date.
    static const QRegularExpression stamp(
        uR"((?<!\d)(?:(?:19|20)\d\d(?<ymd>[-_.]?)(?:0[1-9]|1[0-2])\k<ymd>(?:0[1-9]|[12]\d|3[01]))"
        uR"(|(?:0[1-9]|[12]\d|3[01])(?<dmy>[-_.])(?:0[1-9]|1[0-2])\k<dmy>(?:19|20)\d\d))"
        uR"((?:(?:\s+(?i:at|lúc)\s+|[\s_T-]+)(?:[01]?\d|2[0-3])(?<hms>[-_.:h]?)[0-5]\d)"
        uR"((?:\k<hms>[0-5]\d(?:[.,]?\d{1,3})?)?(?:\s*(?i:[ap]m)\b)?)?(?!\d))"_qs,
        QRegularExpression::UseUnicodePropertiesOption);
    QList<Span> spans;
    for (const QRegularExpressionMatch& match : stamp.globalMatch(text)) {
        spans.append(Span{match.capturedStart(), match.capturedEnd()});
    }
    return spans;
}

bool overlaps(const QList<Span>& spans, qsizetype start, qsizetype end) {
    return std::any_of(spans.begin(), spans.end(),
                       [&](const Span& span) { return span.start < end && start < span.end; });
}

std::optional<QString> withoutProjectPrefix(const QString& text, const QStringList& prefixes) {
    // What stands before the first letter or number ("🎉 Lumen launch", "#Lumen brief", "_Lumen")
    // says nothing a name could keep, and must not hide the project's name behind it.
    qsizetype lead = 0;
    for (const QString& character : UnicodeText::graphemes(text)) {
        if (UnicodeText::isLetter(character) || UnicodeText::isNumber(character)) break;
        lead += character.size();
    }
    const QString words = text.mid(lead);
    QStringList ordered = prefixes;
    std::stable_sort(ordered.begin(), ordered.end(), [](const QString& a, const QString& b) {
        return UnicodeText::graphemeCount(a) > UnicodeText::graphemeCount(b);
    });
    for (const QString& prefix : ordered) {
        if (prefix.isEmpty()) continue;
        const auto length = spacedPrefixLength(words, prefix);
        // A name that folds to nothing would "match" without consuming anything; counting it would
        // keep a caller that strips names until none is left going for ever.
        if (!length || *length == 0) continue;
        const QString rest = words.mid(*length);
        if (rest.isEmpty()) return rest;
        const QStringList characters = UnicodeText::graphemes(rest);
        if (boundaryCharacters.contains(rest[0]) || closesAName(characters.constFirst())) {
            qsizetype start = 0;
            for (const QString& character : characters) {
                if (!boundaryCharacters.contains(character) && !closesAName(character)) break;
                start += character.size();
            }
            return rest.mid(start);
        }
        const QString& first = characters.constFirst();
        if (UnicodeText::isUppercase(first) || UnicodeText::isNumber(first)) return rest;
    }
    return std::nullopt;
}

QString withoutWorkFileSuffixes(const QString& text) {
    QString result = text;
    for (const QString& suffix : workFileSuffixes()) {
        if (result.toUpper().endsWith(suffix.toUpper())) {
            result.chop(suffix.size());
            result = result.trimmed();
        }
    }
    return result;
}

} // namespace kivo::NameMarkers
