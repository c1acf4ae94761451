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
    return splitCounter(text).rest;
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
