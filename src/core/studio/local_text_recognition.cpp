#include "core/studio/local_text_recognition.h"

#include "core/base/unicode_text.h"
#include "core/classification/tokens.h"
#include "core/studio/sorting_name_suggestion.h"

#include <array>

namespace kivo::LocalTextRecognition {

namespace {

// Words that name a piece of a campaign, in the order they are tried. Plain substrings of the
// lower-cased line: "homepage" holds "page", while "bài" (accents kept) does not hold "bai".
constexpr std::array<QStringView, 12> subjobKeywords{u"post", u"slide",  u"banner", u"feed",   u"story", u"cover",
                                                     u"card", u"poster", u"page",   u"mockup", u"chap",  u"bai"};

struct Bounds {
    qsizetype low;
    qsizetype high;
};

// A cleaned line that can stand as a sub-job: not empty, not one of the placeholders a default name
// uses ("General", "File", exactly), and of a length in characters within the bounds.
bool acceptable(const QString& candidate, Bounds bounds) {
    if (candidate.isEmpty() || candidate == u"General" || candidate == u"File") {
        return false;
    }
    const qsizetype length = UnicodeText::graphemeCount(candidate);
    return length >= bounds.low && length <= bounds.high;
}

// A run of ASCII digits that reads as a signed 64-bit number outside the years 1900 to 2100.
bool countsAsNumber(const QString& run) {
    for (const QChar digit : run) {
        if (digit < u'0' || digit > u'9') {
            return false;
        }
    }
    bool fits = false;
    const qlonglong value = run.toLongLong(&fits, 10);
    return fits && (value < 1900 || value > 2100);
}

// Whether the line holds a number that is not a year. Runs are made of decimal digits of any script,
// split at every other character; a run that is not all ASCII digits (or too long to read) does not
// count, rather than being read in pieces.
bool holdsNumber(const QString& line) {
    QString run;
    for (const char32_t codePoint : line.toUcs4()) {
        if (QChar::category(codePoint) == QChar::Number_DecimalDigit) {
            run += QString::fromUcs4(&codePoint, 1);
            continue;
        }
        if (!run.isEmpty() && countsAsNumber(run)) {
            return true;
        }
        run.clear();
    }
    return !run.isEmpty() && countsAsNumber(run);
}

bool holdsKeyword(const QString& line) {
    const QString lower = line.toLower();
    for (const QStringView keyword : subjobKeywords) {
        if (lower.contains(keyword)) {
            return true;
        }
    }
    return false;
}

} // namespace

const QSet<QString>& supportedExtensions() {
    static const QSet<QString> extensions{u"png"_qs, u"jpg"_qs,  u"jpeg"_qs, u"heic"_qs, u"webp"_qs,
                                          u"tif"_qs, u"tiff"_qs, u"bmp"_qs,  u"psd"_qs,  u"ai"_qs};
    return extensions;
}

bool isSupported(const FileRecord& file) {
    return supportedExtensions().contains(file.fileExtension());
}

bool isDesignFile(const FileRecord& file) {
    const QString extension = file.fileExtension();
    return extension == u"psd" || extension == u"ai";
}

QStringList cleanedLines(const QStringList& lines) {
    QStringList cleaned;
    for (const QString& line : lines) {
        QString trimmed = line.trimmed();
        if (!trimmed.isEmpty()) {
            cleaned.append(std::move(trimmed));
        }
    }
    return cleaned;
}

std::optional<QString> suggestSubjob(const QStringList& lines, const Project& project) {
    // Within a pass the earliest line wins; a line one pass refuses may still win a later one.
    for (const QString& line : lines) {
        if (!holdsKeyword(line)) {
            continue;
        }
        QString candidate = SortingNameSuggestion::cleanSubjob(line, project);
        if (acceptable(candidate, {2, 40})) {
            return candidate;
        }
    }
    for (const QString& line : lines) {
        QString candidate = SortingNameSuggestion::cleanSubjob(line, project);
        if (acceptable(candidate, {2, 40}) && holdsNumber(line)) {
            return candidate;
        }
    }
    for (const QString& line : lines) {
        QString candidate = SortingNameSuggestion::cleanSubjob(line, project);
        if (acceptable(candidate, {3, 35})) {
            return candidate;
        }
    }
    return std::nullopt;
}

std::optional<Project> matchingProject(const QStringList& lines, const std::vector<Project>& projects) {
    const QString text = lines.join(u' ');
    if (text.isEmpty()) {
        return std::nullopt;
    }
    for (const Project& project : projects) {
        if (project.status == ProjectStatus::archived) {
            continue;
        }
        const auto matches = [&](const QString& candidate) {
            return !candidate.isEmpty() && Tokens::aliasMatches(candidate, text);
        };
        if (matches(project.name) || std::any_of(project.aliases.begin(), project.aliases.end(), matches)) {
            return project;
        }
    }
    return std::nullopt;
}

} // namespace kivo::LocalTextRecognition
