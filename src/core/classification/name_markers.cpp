#include "core/classification/name_markers.h"

#include "core/base/unicode_text.h"

#include <QRegularExpression>

#include <algorithm>

namespace kivo::NameMarkers {

namespace {

// Markers the file manager or the user put in front of a copy, each with its separator.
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
    static const QRegularExpression counter(uR"(\s*\(\d+\)$)"_qs, QRegularExpression::UseUnicodePropertiesOption);
    QString result = text;
    const QRegularExpressionMatch match = counter.match(result);
    if (match.hasMatch()) result.remove(match.capturedStart(), match.capturedLength());
    return result;
}

std::optional<QString> withoutProjectPrefix(const QString& text, const QStringList& prefixes) {
    QStringList ordered = prefixes;
    std::stable_sort(ordered.begin(), ordered.end(), [](const QString& a, const QString& b) {
        return UnicodeText::graphemeCount(a) > UnicodeText::graphemeCount(b);
    });
    for (const QString& prefix : ordered) {
        if (prefix.isEmpty()) continue;
        const auto length = UnicodeText::foldedPrefixLength(text, prefix);
        // A name that folds to nothing would "match" without consuming anything; counting it would
        // keep a caller that strips names until none is left going for ever.
        if (!length || *length == 0) continue;
        const QString rest = text.mid(*length);
        if (rest.isEmpty()) return rest;
        if (boundaryCharacters.contains(rest[0])) {
            qsizetype start = 0;
            while (start < rest.size() && boundaryCharacters.contains(rest[start])) ++start;
            return rest.mid(start);
        }
        const QString first = UnicodeText::graphemes(rest).constFirst();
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
