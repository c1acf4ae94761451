#include "core/classification/subjob_grouping.h"

#include "core/base/path_rules.h"
#include "core/base/unicode_text.h"
#include "core/classification/name_case_formatter.h"

#include <QRegularExpression>

#include <algorithm>

namespace kivo::SubjobGrouping {

namespace {

// Markers the file manager or the user put in front of a copy; the first that opens the name is
// removed, and only that one.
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

QRegularExpression unicodePattern(const QString& pattern) {
    return QRegularExpression(pattern, QRegularExpression::UseUnicodePropertiesOption);
}

const QRegularExpression& counterPattern() {
    static const QRegularExpression pattern = unicodePattern(uR"(\s*\(\d+\)$)"_qs);
    return pattern;
}

const QRegularExpression& labelPattern() {
    static const QRegularExpression pattern = unicodePattern(
        uR"((?i)(?:^|[^a-zA-Z0-9\p{L}])(post|bài|bai|slide|banner|reel|story|feed|kp|ep|chap|tập|tap|box|mockup|layout|part)[\s_–—-]*(\d+)(?=[^a-zA-Z0-9\p{L}]|$))"_qs);
    return pattern;
}

const QRegularExpression& imageTailPattern() {
    static const QRegularExpression pattern = unicodePattern(
        uR"(^(anh|ảnh|slide|pic|photo|img|hinh|hình|page|trang|front|back|side|top|bot|cover|feed)?\s*\d*$)"_qs);
    return pattern;
}

// "Summer Campaign - anh 2" -> "Summer Campaign": the name part before a last piece that is only an
// image word and its number.
std::optional<QString> fallbackLabel(const QString& stem) {
    static const QRegularExpression separators = unicodePattern(u"[-_]"_qs);
    const QStringList pieces = stem.split(separators);
    if (pieces.size() < 2) return std::nullopt;
    if (!imageTailPattern().match(pieces.last().trimmed().toLower()).hasMatch()) return std::nullopt;
    const QString name = UnicodeText::trimmed(pieces.mid(0, pieces.size() - 1).join(u' '), u" -_–—.");
    const qsizetype length = UnicodeText::graphemeCount(name);
    if (length < 2 || length > 40) return std::nullopt;
    return NameCaseFormatter::pascalCase(name, true);
}

std::optional<QString> readLabel(const QString& stem) {
    const QRegularExpressionMatch match = labelPattern().match(stem);
    if (match.hasMatch() && match.hasCaptured(1) && match.hasCaptured(2)) {
        return NameCaseFormatter::pascalCase(match.captured(1), true) + match.captured(2);
    }
    return fallbackLabel(stem);
}

QStringList namesOf(const std::optional<Project>& project) {
    if (!project) return {};
    return QStringList{project->name} + project->aliases;
}

} // namespace

std::optional<QString> withoutProjectPrefix(const QString& stem, const QStringList& prefixes) {
    QStringList ordered = prefixes;
    std::stable_sort(ordered.begin(), ordered.end(), [](const QString& a, const QString& b) {
        return UnicodeText::graphemeCount(a) > UnicodeText::graphemeCount(b);
    });
    for (const QString& prefix : ordered) {
        if (prefix.isEmpty()) continue;
        const auto length = UnicodeText::foldedPrefixLength(stem, prefix);
        if (!length) continue;
        const QString rest = stem.mid(*length);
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

std::optional<QString> detectSubjob(const QString& filename, const QStringList& projectPrefixes) {
    // Names typed on other systems may arrive decomposed; the word lists are written composed.
    QString stem = splitName(filename).stem.normalized(QString::NormalizationForm_C).trimmed();
    for (const QString& prefix : copyPrefixes()) {
        if (const auto length = UnicodeText::foldedPrefixLength(stem, prefix)) {
            stem = stem.mid(*length).trimmed();
            break;
        }
    }
    stem.remove(counterPattern());
    if (const auto rest = withoutProjectPrefix(stem, projectPrefixes)) {
        stem = rest->trimmed();
    }
    for (const QString& suffix : workFileSuffixes()) {
        if (stem.toUpper().endsWith(suffix.toUpper())) {
            stem.chop(3);
            stem = stem.trimmed();
        }
    }
    const auto label = readLabel(stem);
    // A label names a sub-job folder: one that could not be created is no label at all.
    if (!label || !PathSafety::validName(*label)) return std::nullopt;
    return label;
}

std::optional<QString> detectSubjob(const QString& filename, const std::optional<Project>& project) {
    return detectSubjob(filename, namesOf(project));
}

std::map<QString, std::vector<FileRecord>> groupFiles(const std::vector<FileRecord>& files,
                                                      const std::optional<Project>& project) {
    const QStringList prefixes = namesOf(project);
    std::map<QString, std::vector<FileRecord>> groups;
    for (const FileRecord& file : files) {
        if (const auto label = detectSubjob(file.filename(), prefixes)) {
            groups[*label].push_back(file);
        }
    }
    return groups;
}

} // namespace kivo::SubjobGrouping
