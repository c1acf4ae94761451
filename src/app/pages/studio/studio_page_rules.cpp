/*
 * Free functions that decide what the studio page works on and what it says about past operations.
 * The record functions are shaped to follow one another: records() picks the source list, scoped()
 * cuts it to the folder that folder() resolved, filtered() narrows the rest, and selection() turns
 * chosen ids back into records. The journal functions read the history by index or in order, so
 * they depend on it running oldest first. Besides one constant locale nothing is kept between
 * calls; time, zone and folded names come from the caller.
 */
#include "app/pages/studio/studio_page_rules.h"

#include "app/view_model/folder_place.h"

#include "core/base/json_codec.h"
#include "core/base/path_rules.h"
#include "core/base/unicode_text.h"
#include "core/classification/name_case_formatter.h"
#include "core/classification/subjob_grouping.h"
#include "core/classification/tokens.h"
#include "core/studio/file_insights.h"
#include "core/translation/translation.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <unordered_set>

namespace kivo::StudioPageRules {

std::vector<FileRecord> records(const std::vector<FileRecord>& waiting, const std::vector<FileRecord>& inventory,
                                const std::optional<Uuid>& inventoryProject, const std::optional<Uuid>& projectID) {
    if (!projectID) {
        return waiting;
    }
    // projectID is set by now, so an unset inventoryProject cannot equal it: an inventory tied to
    // no project gives an empty list too.
    return inventoryProject == projectID ? inventory : std::vector<FileRecord>{};
}

std::optional<FilePath> folder(const std::optional<FilePath>& root, const QString& folderPath) {
    // An empty path means no subfolder was chosen, unlike ".", which limits the page to the files
    // directly in the root. scoped() reads none as no folder limit, and groupParent() reads it as
    // a cue to use the selection.
    if (!root || folderPath.isEmpty()) {
        return std::nullopt;
    }
    // Appending standardises, so "../x" really points outside and the containment check sees it.
    const FilePath candidate = folderPath == QStringLiteral(".") ? *root : root->appending(folderPath);
    if (!PathSafety::contains(candidate, *root)) {
        return std::nullopt;
    }
    return candidate;
}

// scoped(), folderOptions() and groupParent() share this one notion of a file's folder. If they
// differed, an offered folder could match no record.
FilePath containingFolder(const FileRecord& file) {
    return file.url.parent();
}

std::vector<FileRecord> scoped(const std::vector<FileRecord>& records, const std::optional<FilePath>& folder) {
    if (!folder) {
        return records;
    }
    std::vector<FileRecord> inFolder;
    for (const FileRecord& record : records) {
        // Equality, not containment: for the folder Export, Export/a.png stays and
        // Export/Post15/b.png is left out.
        if (containingFolder(record) == *folder) {
            inFolder.push_back(record);
        }
    }
    return inFolder;
}

std::uint64_t minimumBytes(std::int64_t minimumMB) {
    // The clamp must come before the cast, or a negative number would wrap to a huge unsigned one.
    // So -5 gives 0, 3 gives 3,145,728 and 50,000 is cut to 20,000, giving 20,971,520,000.
    return std::uint64_t(std::clamp<std::int64_t>(minimumMB, 0, largestMinimumMB)) * 1'048'576u;
}

std::vector<FileRecord> filtered(const std::vector<FileRecord>& scoped, QuickFileFilter quickFilter,
                                 TimelinePeriod period, const QString& search, std::int64_t minimumMB, Instant now,
                                 const QTimeZone& zone, const FileInsights::FoldedNames* folded) {
    // With every kind allowed there is nothing to sift, so the scoped list goes to the timeline
    // without a second vector of records.
    if (quickFilter == QuickFileFilter::all) {
        return FileInsights::timeline(scoped, period, search, minimumBytes(minimumMB), now, zone, folded);
    }
    std::vector<FileRecord> kind;
    kind.reserve(scoped.size());
    for (const FileRecord& record : scoped) {
        if (includes(quickFilter, record)) {
            kind.push_back(record);
        }
    }
    return FileInsights::timeline(kind, period, search, minimumBytes(minimumMB), now, zone, folded);
}

// A selected id with no record in the list is passed over, so the result can be shorter than the
// selection.
std::vector<FileRecord> selection(const std::vector<FileRecord>& records, const std::set<QString>& selected) {
    std::vector<FileRecord> chosen;
    if (selected.empty()) {
        return chosen;
    }
    for (const FileRecord& record : records) {
        if (selected.contains(record.id())) {
            chosen.push_back(record);
        }
    }
    return chosen;
}

std::optional<FileRecord> previewFile(const std::vector<FileRecord>& records,
                                      const std::vector<ReferenceCollection>& collections,
                                      const std::optional<QString>& previewID) {
    if (!previewID) {
        return std::nullopt;
    }
    const auto byId = [&](const FileRecord& record) { return record.id() == *previewID; };
    // The page's own record wins over a collection's stored record with the same id. The result is
    // a copy, so it stays valid when either list changes.
    if (auto found = std::find_if(records.begin(), records.end(), byId); found != records.end()) {
        return *found;
    }
    for (const ReferenceCollection& collection : collections) {
        if (auto found = std::find_if(collection.files.begin(), collection.files.end(), byId);
            found != collection.files.end()) {
            return *found;
        }
    }
    return std::nullopt;
}

QStringList folderOptions(const std::vector<FileRecord>& records, const std::optional<FilePath>& root) {
    if (!root) {
        return {};
    }
    // Dropping as many leading components as the root has leaves the relative part: under
    // /a/Alpha, the folder /a/Alpha/Export/Post15 becomes "Export/Post15".
    const qsizetype depth = root->components().size();
    std::unordered_set<FilePath> seen;
    std::vector<QString> options;
    for (const FileRecord& record : records) {
        const FilePath parent = containingFolder(record);
        // The insert runs first, so a folder holding many files is tested for containment once.
        // The cut by depth below makes sense only for folders that passed this test.
        if (!seen.insert(parent).second || !PathSafety::contains(parent, *root)) {
            continue;
        }
        const QString relative = parent.components().mid(depth).join(QLatin1Char('/'));
        // "." is the spelling folder() turns back into the root; an empty text would mean no
        // choice there.
        options.push_back(relative.isEmpty() ? QStringLiteral(".") : relative);
    }
    UnicodeText::stableSortByPlainText(options, [](const QString& option) { return option; });
    // std::unique drops only equal neighbours, so the sort has to come before it.
    options.erase(std::unique(options.begin(), options.end()), options.end());
    return QStringList(options.begin(), options.end());
}

FolderNamingRule currentRule(const Fields& fields) {
    // start is passed on without a range check. sessionText() keeps the texts untrimmed, so typing
    // a space after "Post" changes the session text but not this rule.
    return FolderNamingRule{fields.renameJob.trimmed(), fields.renamePurpose.trimmed(), fields.renameDetail.trimmed(),
                            fields.start, fields.autoNumber};
}

std::vector<DeliveryItem> checklist(const StudioState& studio, const std::optional<Uuid>& projectID) {
    if (!projectID) {
        return {};
    }
    // find() reads without adding an entry, which operator[] would do; the key is the text form of
    // the project's id.
    const auto entry = studio.checklists.find(uuidText(*projectID));
    return entry == studio.checklists.end() ? std::vector<DeliveryItem>{} : entry->second;
}

QString jobOf(const Project& project) {
    return NameCaseFormatter::projectToken(project);
}

FolderNamingRule defaultRule(const Project& project, const FilePath& folder, const Settings& settings) {
    // The folder's name written as the project is, without spaces or accents ("Bao bì" -> "BaoBi"),
    // so that the names the rule makes keep one form.
    const QString purpose =
        folder == project.destinationFolder ? QString() : NameCaseFormatter::formatSubjobToken(folder.name());
    // "General" serves two cases: the project's destination folder, whose purpose is left empty
    // above, and a folder whose name formats to nothing.
    return FolderNamingRule{jobOf(project), purpose.isEmpty() ? QStringLiteral("General") : purpose,
                            settings.suggestedNamingDetail(), 1, false};
}

QString sessionText(const Fields& fields) {
    std::vector<QString> selected(fields.selected.begin(), fields.selected.end());
    // The set is in UTF-16 order, which already is the plain-text order while every id is composed
    // and none holds a unit from U+D800 on; the full sort is only for the ids that break that.
    const bool inOrder = std::all_of(selected.begin(), selected.end(), [](const QString& id) {
        // Units from U+D800 on break the match because surrogates sort below U+E000 to U+FFFF:
        // U+1F600 is stored as D83D DE00 and so comes before U+FF01 in the set, though its code
        // point is larger.
        return UnicodeText::isComposed(id) &&
               std::none_of(id.begin(), id.end(), [](QChar unit) { return unit.unicode() >= 0xD800; });
    });
    if (!inOrder) UnicodeText::stableSortByPlainText(selected, [](const QString& id) { return id; });
    qsizetype length = 0;
    for (const QString& id : selected) {
        // One separator is counted for each id, one more than gets written, so the reserve covers
        // the join: ids of 4 and 6 units reserve 12 and use 11.
        length += id.size() + 1;
    }
    QString joined;
    joined.reserve(length);
    for (const QString& id : selected) {
        if (!joined.isEmpty()) {
            joined += QLatin1Char('|');
        }
        joined += id;
    }
    // Only these twelve values count as a session change. Fields such as keepers, checklistLabel
    // and groupFolderName are left out, so editing them gives the same text. An unset preview and
    // an empty preview id also read alike.
    const QStringList parts{fields.folderPath,
                            json::rawValue(fields.quickFilter),
                            fields.search,
                            joined,
                            fields.previewID.value_or(QString()),
                            fields.renameJob,
                            fields.renamePurpose,
                            fields.renameDetail,
                            QString::number(fields.start),
                            fields.autoNumber ? QStringLiteral("true") : QStringLiteral("false"),
                            json::rawValue(fields.period),
                            QString::number(fields.minimumMB)};
    // The separator keeps neighbouring fields apart: without it, job "A" with purpose "BC" would
    // give the same text as job "AB" with purpose "C", and that edit would go unnoticed.
    return parts.join(QChar(0x1F));
}

TimelinePeriod restoredPeriod(const std::optional<QString>& period) {
    return period ? json::fromRawValue<TimelinePeriod>(*period).value_or(TimelinePeriod::all) : TimelinePeriod::all;
}

std::int64_t restoredMinimumMB(const std::optional<std::int64_t>& minimumMB) {
    // A missing number becomes 0, which sets no size limit; -3 also gives 0, and 25,000 gives
    // 20,000.
    return std::clamp<std::int64_t>(minimumMB.value_or(0), 0, largestMinimumMB);
}

QString filterSymbol(TimelinePeriod period, std::int64_t minimumMB) {
    // Below 1 covers zero and negative numbers, the same values minimumBytes() turns into no
    // limit.
    return period == TimelinePeriod::all && minimumMB < 1 ? QStringLiteral("slider.horizontal.3")
                                                          : QStringLiteral("slider.horizontal.3.circle.fill");
}

std::set<QString> withAll(const std::set<QString>& selected, const std::vector<FileRecord>& records) {
    std::set<QString> result = selected;
    for (const FileRecord& record : records) result.insert(record.id());
    return result;
}

std::set<QString> withoutAll(const std::set<QString>& selected, const std::vector<FileRecord>& records) {
    std::set<QString> result = selected;
    // Erasing an id that is not in the set does nothing, so the list may hold files that were
    // never selected.
    for (const FileRecord& record : records) result.erase(record.id());
    return result;
}

bool allSelected(const std::set<QString>& selected, const std::vector<FileRecord>& records) {
    // all_of is true for an empty range, so without the first test an empty list would count as
    // fully selected.
    return !records.empty() && std::all_of(records.begin(), records.end(),
                                           [&](const FileRecord& record) { return selected.contains(record.id()); });
}

QString proposedGroupName(const std::vector<FileRecord>& selection, const std::optional<Project>& project) {
    // Only the first file counts. In a list made by selection() that is the first in record order,
    // not the first one clicked.
    const QString name = selection.empty() ? QString() : selection.front().filename();
    return SubjobGrouping::detectSubjob(name, project).value_or(QStringLiteral("post-15"));
}

std::optional<QString> groupName(const QString& typed) {
    QString name = typed.trimmed();
    // Spaces inside the name stay: "  Post 15 " gives "Post 15".
    return name.isEmpty() ? std::nullopt : std::optional<QString>(std::move(name));
}

std::optional<FilePath> groupParent(const std::optional<FilePath>& folder, const std::vector<FileRecord>& selection) {
    if (folder) return folder;
    if (selection.empty()) return std::nullopt;
    return containingFolder(selection.front());
}

std::optional<QString> movedTo(const QString& id, const std::vector<JournalEntry>& history) {
    QString now = id;
    // One pass is enough because the history runs oldest first. With a.png moved to Export/a.png
    // and then renamed to Export/b.png, the first entry changes now, which lets the second match;
    // in reverse order the rename would be missed.
    for (const JournalEntry& entry : history) {
        const PlannedOperation& operation = entry.operation;
        if (entry.status == OperationStatus::completed && operation.type != OperationType::createDirectory &&
            operation.source.path() == now) {
            now = operation.destination.path();
        }
    }
    // A file moved away and then back ends at its starting path, which counts as not moved.
    return now != id ? std::optional<QString>(now) : std::nullopt;
}

std::vector<QString> foldedDestinations(const std::vector<JournalEntry>& history) {
    std::vector<QString> folded;
    folded.reserve(history.size());
    // No entry is skipped, so position n here belongs to history[n]; recentOperations() relies on
    // that.
    for (const JournalEntry& entry : history) folded.push_back(Tokens::normalize(entry.operation.destination.name()));
    return folded;
}

std::vector<JournalEntry> recentOperations(const std::vector<JournalEntry>& history, TimelinePeriod period,
                                           std::int64_t minimumMB, const QString& search, Instant now,
                                           const QTimeZone& zone, const std::vector<QString>* folded) {
    const auto inPeriod = FileInsights::periodTest(period, now, zone);
    const std::uint64_t minimum = minimumBytes(minimumMB);
    const QString foldedSearch = Tokens::normalize(search);
    // A list of another length cannot line up with the journal, so names are then folded one by
    // one. The length is all that is compared: the caller must pass the list made from this same
    // history.
    const bool useFolded = folded && folded->size() == history.size();
    std::vector<JournalEntry> kept;
    // The index is tested before it is lowered, so three entries are visited as 2, 1, 0 and an
    // empty history ends the loop before anything is read, although the index is unsigned.
    for (std::size_t at = history.size(); at-- > 0 && kept.size() < std::size_t(recentOperationLimit);) {
        const JournalEntry& entry = history[at];
        if (!inPeriod(entry.timestamp)) continue;
        // An entry without an expected identity counts as 0 bytes, so it is listed only while no
        // minimum size is set.
        const std::uint64_t size = entry.operation.expected ? entry.operation.expected->size : 0;
        if (size < minimum) continue;
        // The name test comes last, so entries already dropped by period or size cost no folding.
        if (!search.isEmpty()) {
            const QString name = useFolded ? (*folded)[at] : Tokens::normalize(entry.operation.destination.name());
            if (!name.contains(foldedSearch)) continue;
        }
        kept.push_back(entry);
    }
    return kept;
}

QString recentOperationText(const JournalEntry& entry, const QTimeZone& zone) {
    // A fixed locale keeps the month names Vietnamese whatever the system language is; static
    // builds it once.
    static const QLocale vietnamese(QLocale::Vietnamese, QLocale::Vietnam);
    // The zone decides the day shown: 17:30 UTC on 1 May reads as 00:30 on 2 May at UTC+7.
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(entry.timestamp.unixMilliseconds(), zone);
    return entry.operation.destination.name() + QStringLiteral(" · ") + kivoVietnamese(json::rawValue(entry.status)) +
           QStringLiteral(" · ") +
           vietnamese.toString(time, QStringLiteral("d MMM yyyy, HH:mm")); // Untranslated: the date's pattern.
}

QString recentOperationFolder(const JournalEntry& entry, const std::optional<Project>& project) {
    return FolderPlace::text(entry.operation.destination.parent(),
                             project ? std::vector<Project>{*project} : std::vector<Project>{});
}

} // namespace kivo::StudioPageRules
