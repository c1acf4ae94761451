#include "core/classification/subjob_grouping.h"

#include "core/base/path_rules.h"
#include "core/base/unicode_text.h"
#include "core/classification/name_case_formatter.h"
#include "core/classification/name_markers.h"

#include <QRegularExpression>

namespace kivo::SubjobGrouping {

namespace {

QRegularExpression unicodePattern(const QString& pattern) {
    return QRegularExpression(pattern, QRegularExpression::UseUnicodePropertiesOption);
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
// image word and its number. The seconds of a time stamp are no picture's number.
std::optional<QString> fallbackLabel(const QString& stem, const QList<NameMarkers::Span>& stamps) {
    static const QRegularExpression separators = unicodePattern(u"[-_]"_qs);
    const QStringList pieces = stem.split(separators);
    if (pieces.size() < 2) return std::nullopt;
    if (!imageTailPattern().match(pieces.last().trimmed().toLower()).hasMatch()) return std::nullopt;
    if (NameMarkers::overlaps(stamps, stem.size() - pieces.last().size(), stem.size())) return std::nullopt;
    const QString name = UnicodeText::trimmed(pieces.mid(0, pieces.size() - 1).join(u' '), u" -_–—.");
    const qsizetype length = UnicodeText::graphemeCount(name);
    if (length < 2 || length > 40) return std::nullopt;
    return NameCaseFormatter::pascalCase(name, true);
}

// The first sub-job word with its number, unless that number is part of a time stamp ("banner
// 2024-05-12" is a banner of that day, not banner number 2024). Failing that, the name part the
// fallback reads. A name with a number added ("acme_store_front_1") takes the label of the name
// without it when that has one: the number may be a copy's, which belongs with its original
// ("acme_store_front" is "AcmeStore", not "AcmeStoreFront"); a series with no label of its own
// ("Summer_01", "Summer_02") still gathers under the name before its numbers.
std::optional<QString> readLabel(const QString& stem) {
    const QList<NameMarkers::Span> stamps = NameMarkers::timeStamps(stem);
    for (const QRegularExpressionMatch& match : labelPattern().globalMatch(stem)) {
        if (match.hasCaptured(1) && match.hasCaptured(2) &&
            !NameMarkers::overlaps(stamps, match.capturedStart(2), match.capturedEnd(2))) {
            return NameCaseFormatter::pascalCase(match.captured(1), true) + match.captured(2);
        }
    }
    const QString original = NameMarkers::withoutTrailingNumber(stem);
    if (original != stem) {
        if (auto label = fallbackLabel(original, NameMarkers::timeStamps(original))) return label;
    }
    return fallbackLabel(stem, stamps);
}

QStringList namesOf(const std::optional<Project>& project) {
    if (!project) return {};
    return QStringList{project->name} + project->aliases;
}

} // namespace

std::optional<QString> detectSubjob(const QString& filename, const QStringList& projectPrefixes) {
    // Names typed on other systems may arrive decomposed; the word lists are written composed.
    QString stem = splitName(filename).stem.normalized(QString::NormalizationForm_C).trimmed();
    // A copy's marks at the end come in either order ("x - Copy (2)", "x (1) copy").
    stem = NameMarkers::withoutCounter(
        NameMarkers::withoutCopySuffix(NameMarkers::withoutCounter(NameMarkers::withoutCopyPrefix(stem))));
    if (const auto rest = NameMarkers::withoutProjectPrefix(stem, projectPrefixes)) {
        stem = rest->trimmed();
    }
    stem = NameMarkers::withoutWorkFileSuffixes(stem);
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
