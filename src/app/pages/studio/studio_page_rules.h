#pragma once

#include "core/base/file_path.h"
#include "core/base/instant.h"
#include "core/base/uuid.h"
#include "core/models/file_record.h"
#include "core/models/project.h"
#include "core/models/settings.h"
#include "core/operations/journal_entry.h"
#include "core/studio/file_insights.h"
#include "core/studio/folder_naming_rule.h"
#include "core/studio/studio_filters.h"
#include "core/studio/studio_state.h"
#include "core/studio/workspace_session.h"

#include <QString>
#include <QStringList>
#include <QTimeZone>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

// The studio page's rules: which files the page works on, how the folder scope and the naming fields
// are found, and the text whose changes save the session. Pure: everything comes in as arguments.
namespace kivo::StudioPageRules {

// The largest minimum size the filter's stepper offers, in megabytes. A stored number above it is
// brought down to it, which also keeps the byte count well inside 64 bits.
inline constexpr std::int64_t largestMinimumMB = 20'000;

// The page's own state, with the values a newly shown page starts from.
struct Fields {
    std::optional<Uuid> projectID;
    QString folderPath;
    QuickFileFilter quickFilter = QuickFileFilter::all;
    bool inlineExpanded = false;
    bool inspectorDetails = false;
    bool showsTools = false;
    bool showsFilters = false;
    bool reachedEnd = false;
    std::map<QString, QString> keepers;
    std::optional<QString> previewID;
    TimelinePeriod period = TimelinePeriod::all;
    QString search;
    std::int64_t minimumMB = 0;
    std::set<QString> selected;
    std::optional<Uuid> collectionID;
    QString collectionName;
    QString checklistLabel;
    QString ruleExtension;
    Category ruleCategory = Category::exportFolder;
    QString renameJob;
    QString renamePurpose;
    QString renameDetail = QStringLiteral("Post");
    std::int64_t start = 1;
    bool autoNumber = false;
    bool approveHandoff = false;
    bool showGroupPopover = false;
    QString groupFolderName;

    bool operator==(const Fields&) const = default;
};

// The files the page works on: without a project the waiting files; with one, the inventory when it
// is that project's, else nothing, so that another project's files are never shown.
std::vector<FileRecord> records(const std::vector<FileRecord>& waiting, const std::vector<FileRecord>& inventory,
                                const std::optional<Uuid>& inventoryProject, const std::optional<Uuid>& projectID);

// The chosen subfolder: "." is the project folder itself, any other path is appended to it; none for
// no root, an empty path, or a path that leads out of the project.
std::optional<FilePath> folder(const std::optional<FilePath>& root, const QString& folderPath);

// The records lying directly in `folder` (all of them for none), in their order.
std::vector<FileRecord> scoped(const std::vector<FileRecord>& records, const std::optional<FilePath>& folder);

// The scoped records that pass the kind filter, then the timeline's period, search and minimum size;
// newest first. `folded` holds the names folded once for the whole inventory.
std::vector<FileRecord> filtered(const std::vector<FileRecord>& scoped, QuickFileFilter quickFilter,
                                 TimelinePeriod period, const QString& search, std::int64_t minimumMB, Instant now,
                                 const QTimeZone& zone = QTimeZone::systemTimeZone(),
                                 const FileInsights::FoldedNames* folded = nullptr);

// The minimum size in bytes: negative counts as none, and the megabytes are capped so that the product
// cannot overflow.
std::uint64_t minimumBytes(std::int64_t minimumMB);

// The records whose id is selected, in the order of `records`.
std::vector<FileRecord> selection(const std::vector<FileRecord>& records, const std::set<QString>& selected);

// The previewed file: among the records first, then in the reference collections in stored order.
std::optional<FileRecord> previewFile(const std::vector<FileRecord>& records,
                                      const std::vector<ReferenceCollection>& collections,
                                      const std::optional<QString>& previewID);

// The folder row's entries: each record's folder inside `root`, relative to it ("." for the root
// itself), once each, in plain-text order.
QStringList folderOptions(const std::vector<FileRecord>& records, const std::optional<FilePath>& root);

// The naming fields as a rule, the three texts trimmed.
FolderNamingRule currentRule(const Fields& fields);

// The project's delivery checklist; empty without a project or an entry.
std::vector<DeliveryItem> checklist(const StudioState& studio, const std::optional<Uuid>& projectID);

// The job a project's names start with, written as sorting writes it.
QString jobOf(const Project& project);

// The rule a folder of the project gets when none is stored: "General" for the project folder
// itself, else the folder's own name written as a sub-job ("Bao bì" -> "BaoBi"); the settings'
// detail; numbering off.
FolderNamingRule defaultRule(const Project& project, const FilePath& folder, const Settings& settings);

// The text whose every change saves the session: the saved fields, the selection in plain-text order,
// the naming fields as typed, joined by U+001F.
QString sessionText(const Fields& fields);

// What the page takes back from the session: a period it does not know is all; the minimum size is
// kept within the stepper's range.
TimelinePeriod restoredPeriod(const std::optional<QString>& period);
std::int64_t restoredMinimumMB(const std::optional<std::int64_t>& minimumMB);

// The file's folder.
FilePath containingFolder(const FileRecord& file);

// The most tiles a file grid makes; select all still covers the whole list.
inline constexpr int gridTileLimit = 300;
// The most groups a grouped list shows, and the most recent operations listed.
inline constexpr int groupLimit = 100;
inline constexpr int recentOperationLimit = 100;

// The filter button's symbol: the plain one while neither the period nor the size narrows the list
// (the kind and the search have their own controls).
QString filterSymbol(TimelinePeriod period, std::int64_t minimumMB);

// Select all over one list: every id of `records` added to, or removed from, `selected`; ids of
// files outside the list stay as they are.
std::set<QString> withAll(const std::set<QString>& selected, const std::vector<FileRecord>& records);
std::set<QString> withoutAll(const std::set<QString>& selected, const std::vector<FileRecord>& records);
// Whether the list is not empty and every one of its files is selected.
bool allSelected(const std::set<QString>& selected, const std::vector<FileRecord>& records);

// The folder name offered for grouping: the sub-job label of the first selected file's name with the
// chosen project, else "post-15".
QString proposedGroupName(const std::vector<FileRecord>& selection, const std::optional<Project>& project);
// The typed folder name without white space and line breaks around it; none when nothing is left.
std::optional<QString> groupName(const QString& typed);
// Where the new folder goes: the chosen subfolder, else beside the first selected file.
std::optional<FilePath> groupParent(const std::optional<FilePath>& folder, const std::vector<FileRecord>& selection);

// Where the file `id` (its path) is now by the completed moves, renames and undos of `history` (oldest
// first), each taking it on from where the one before left it; none when none took it elsewhere.
std::optional<QString> movedTo(const QString& id, const std::vector<JournalEntry>& history);

// The last component of each entry's destination, folded for the search, in journal order. Worked
// out once per journal: it only changes with a snapshot.
std::vector<QString> foldedDestinations(const std::vector<JournalEntry>& history);

// The recent operations: the journal walked from its end, keeping an entry in `period`, whose
// expected size (0 without an expected identity) is at least the minimum, and whose destination's
// name contains the search ignoring case and diacritics; at most 100, the last one first.
// `folded` are foldedDestinations(history), worked out here when not given.
std::vector<JournalEntry> recentOperations(const std::vector<JournalEntry>& history, TimelinePeriod period,
                                           std::int64_t minimumMB, const QString& search, Instant now,
                                           const QTimeZone& zone = QTimeZone::systemTimeZone(),
                                           const std::vector<QString>* folded = nullptr);
// One row of the list: the destination's name, the status and the time, in Vietnamese.
QString recentOperationText(const JournalEntry& entry, const QTimeZone& zone = QTimeZone::systemTimeZone());
// The folder the row's file went to, said with the chosen project where it lies in it ("Alpha/Export/
// Post15", FolderPlace), else by its last two components: the name alone would not tell one project's
// "Export" from another's.
QString recentOperationFolder(const JournalEntry& entry, const std::optional<Project>& project);

} // namespace kivo::StudioPageRules
