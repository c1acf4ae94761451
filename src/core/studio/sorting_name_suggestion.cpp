#include "core/studio/sorting_name_suggestion.h"

#include "core/base/errors.h"
#include "core/base/json_codec.h"
#include "core/base/path_rules.h"
#include "core/base/unicode_text.h"
#include "core/classification/name_case_formatter.h"
#include "core/classification/name_markers.h"
#include "core/classification/subjob_grouping.h"
#include "core/operations/plan_building.h"
#include "core/operations/plan_destinations.h"
#include "core/studio/file_insights.h"
#include "core/studio/folder_naming.h"
#include "core/studio/folder_number_index.h"

#include <QRegularExpression>

#include <algorithm>

namespace kivo::SortingNameSuggestion {

namespace {

// Whether the stem already reads job-part-part...: the rest after the job splits on "-" into at
// least two pieces, each non-empty and without white space.
bool looksStructured(const QString& stem, const QString& prefix, QStringList& pieces) {
    if (!stem.toLower().startsWith(prefix.toLower())) {
        return false;
    }
    pieces = stem.mid(prefix.size()).split(u'-');
    if (pieces.size() < 2) {
        return false;
    }
    static const QRegularExpression whiteSpace(QStringLiteral("\\s"));
    return std::all_of(pieces.begin(), pieces.end(), [](const QString& piece) {
        const QString trimmed = piece.trimmed();
        return !trimmed.isEmpty() && !trimmed.contains(whiteSpace);
    });
}

bool isWorkFileMarker(const QString& piece) {
    static const QRegularExpression marker(QStringLiteral("^WF[0-9]*$"));
    return marker.match(piece.toUpper()).hasMatch();
}

// The project's name and aliases as they may open a text: trimmed, empty ones dropped, longest
// first (equal lengths keep the name ahead of the aliases, in their stored order).
QStringList namesOf(const Project& project) {
    QStringList names;
    for (const QString& name : QStringList{project.name} + project.aliases) {
        const QString trimmed = name.trimmed();
        if (!trimmed.isEmpty()) names.append(trimmed);
    }
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return UnicodeText::graphemeCount(a) > UnicodeText::graphemeCount(b);
    });
    return names;
}

// The stem already has the rule's structured form; a work file whose structured name lacks its
// marker does not, and still gets the rule's name.
bool hasRuleForm(const FileRecord& file, const FolderNamingRule& rule) {
    QStringList pieces;
    if (!looksStructured(splitName(file.filename()).stem, rule.job.trimmed() + u'-', pieces)) {
        return false;
    }
    return rule.detail.toUpper() != QStringLiteral("WF") || isWorkFileMarker(pieces.last());
}

QRegularExpression unicodePattern(const QString& pattern) {
    return QRegularExpression(pattern, QRegularExpression::UseUnicodePropertiesOption);
}

} // namespace

QString cleanSubjob(const QString& text, const Project& project) {
    static const QRegularExpression numberedWord = unicodePattern(uR"(([a-zA-Z\p{L}]+)[\s_]+(\d+))"_qs);
    static const QRegularExpression dashes = unicodePattern(uR"(\s*[-_–—]+\s*)"_qs);
    static const QRegularExpression spaces = unicodePattern(uR"(\s+)"_qs);

    // Text read from a picture or typed on another system may come decomposed; the tables are
    // written composed, and a decomposed letter would also split a word from its number below.
    QString cleaned = text.normalized(QString::NormalizationForm_C).trimmed();
    cleaned = NameMarkers::withoutCounter(NameMarkers::withoutCopyPrefix(cleaned));
    // Names stack ("Acme_ACM_Post 3"): after each one goes, the longest is tried again.
    const QStringList names = namesOf(project);
    while (const auto rest = NameMarkers::withoutProjectPrefix(cleaned, names)) {
        cleaned = rest->trimmed();
    }
    cleaned = NameMarkers::withoutWorkFileSuffixes(cleaned);
    // A name that ends with its project ("Quotation Tết 2027") says it once: the Job says it.
    cleaned = NameCaseFormatter::withoutTrailingName(cleaned, names);
    cleaned.replace(numberedWord, uR"(\1\2)"_qs);
    cleaned.replace(dashes, u"-"_qs);
    cleaned.replace(u'.', u'-');
    cleaned.replace(spaces, u"-"_qs);
    return UnicodeText::trimmed(cleaned, u"-_. –—\t\n\r");
}

FolderNamingRule defaultRule(const FileRecord& file, const Project& project, Category category) {
    const QString job = NameCaseFormatter::projectToken(project);
    // Written like the project, without spaces or accents, so that the whole name keeps one form.
    const QString cleaned = cleanSubjob(splitName(file.filename()).stem, project);
    if (category == Category::working) {
        const QString purpose = NameCaseFormatter::formatSubjobToken(cleaned);
        return FolderNamingRule{job, purpose.isEmpty() ? u"General"_qs : purpose, u"WF"_qs, 1, false};
    }
    const QString detail = NameCaseFormatter::formatDetailToken(cleaned);
    return FolderNamingRule{job, json::rawValue(category), detail.isEmpty() ? u"File"_qs : detail, 1, false};
}

FolderRule folderRule(const FileRecord& file, const Project& project, const FilePath& folder,
                      const std::map<QString, FolderNamingRule>& rules) {
    if (const auto stored = rules.find(FolderNaming::key(project.id, folder)); stored != rules.end()) {
        return FolderRule{stored->second, true};
    }
    const Category category = CategoryRules::inFolder(file.fileExtension(), folder, project.destinationFolder);
    return FolderRule{defaultRule(file, project, category), false};
}

QString standardName(const FileRecord& file, const Project& project) {
    const QString current = file.filename();
    return NameCaseFormatter::standardizeFilename(current, project.name, project.aliases, std::nullopt,
                                                  SubjobGrouping::detectSubjob(current, project));
}

bool fits(const FileRecord& file, const Project& project, const FolderRule& rule) {
    return hasRuleForm(file, rule.rule) || (!rule.stored && standardName(file, project) == file.filename());
}

std::optional<QString> name(const FileRecord& file, const FolderNamingRule& rule, std::int64_t number) {
    if (hasRuleForm(file, rule)) {
        return std::nullopt;
    }
    const NameParts parts = splitName(file.filename());
    const QString named = FolderNaming::name(rule, number, parts.extension.value_or(QString()));
    if (named == file.filename()) {
        return std::nullopt;
    }
    return named;
}

OperationPlan plan(const std::vector<FileRecord>& records, const Project& project,
                   const std::map<QString, FolderNamingRule>& rules, const std::vector<FileRecord>& inventory) {
    // Named in the order a person reads the names: Post2 before Post10, and v2 before final.
    const std::vector<FileRecord> chosen = FileInsights::readingOrder(FileInsights::unique(records));
    const auto outside = [&](const FileRecord& record) {
        return !PathSafety::contains(record.url, project.destinationFolder);
    };
    if (chosen.empty() || chosen.size() > FolderNaming::largestSelection ||
        std::any_of(chosen.begin(), chosen.end(), outside)) {
        throw KivoError(QStringLiteral("Chọn tệp trong job để gợi ý tên."));
    }
    const Uuid batch = newUuid();
    // Each planned name joins the inventory, so the next file of its folder counts it.
    FolderNumberIndex numbers(inventory);
    std::vector<PlannedOperation> renames;
    for (const FileRecord& record : chosen) {
        const FilePath folder = record.url.parent();
        const FolderRule rule = folderRule(record, project, folder, rules);
        if (fits(record, project, rule)) {
            continue;
        }
        const auto named = name(record, rule.rule, numbers.nextNumber(rule.rule, folder));
        if (!named || *named == record.filename()) {
            continue;
        }
        const FilePath destination = folder / *named;
        renames.push_back(PlanBuilding::fileOperation(batch, record, destination, OperationType::rename));
        numbers.add(FileRecord{destination, folder, record.identity, std::nullopt, std::nullopt});
    }
    // Default rules are unnumbered: two files whose cleaned names agree are told apart by a number.
    return OperationPlan::make(batch, PlanDestinations::distinct(std::move(renames)));
}

} // namespace kivo::SortingNameSuggestion
