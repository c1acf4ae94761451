/*
 * Produces edited copies of the studio state, along with the figures and Vietnamese texts for
 * handing a project over. Each editing function takes StudioState by value, changes that copy and
 * returns it, so the caller's state stays as it was until it adopts the result. Where an edit
 * returns an optional, none means the collection or checklist item to change was not found.
 * Checklists and category rules are keyed by the text of the project's id. For a handoff,
 * handoffCheck() gathers the figures once, and the summary and message only format them.
 */
#include "app/pages/studio/studio_page_rules_document.h"

#include "core/base/json_codec.h"
#include "core/base/unicode_text.h"
#include "core/operations/rename_suggestions.h"
#include "core/studio/file_insights.h"
#include "core/text/byte_count.h"
#include "core/translation/translation.h"

#include <algorithm>
#include <limits>

namespace kivo::StudioPageRules {

namespace {

// The cap is 2^63 - 1 although totals are unsigned, so a total can still be converted to a signed
// 64-bit number unchanged.
constexpr std::uint64_t largestSize = std::uint64_t(std::numeric_limits<std::int64_t>::max());

// The pointer leads into the vector of the studio passed in, so it holds only until that vector
// grows or shrinks or the state goes away. The callers pass their own copy and write through it
// before returning.
ReferenceCollection* collectionIn(StudioState& studio, const Uuid& id) {
    const auto found = std::find_if(studio.collections.begin(), studio.collections.end(),
                                    [&](const ReferenceCollection& c) { return c.id == id; });
    return found == studio.collections.end() ? nullptr : &*found;
}

} // namespace

std::optional<QString> trimmedName(const QString& typed) {
    // trimmed() takes every Unicode space, the no-break ones and the line separators included.
    QString name = typed.trimmed();
    if (name.isEmpty()) return std::nullopt;
    return name;
}

StudioState withCollection(StudioState studio, const Uuid& id, const QString& name) {
    // The id is not compared with those already stored. Lookups stop at the first match while
    // withoutCollection() removes every match, so the caller has to supply a new id.
    studio.collections.push_back(ReferenceCollection{id, name, {}});
    return studio;
}

// The result points into the given state: it must not be kept past that state's life or past a
// change to its collections.
const ReferenceCollection* collection(const StudioState& studio, const std::optional<Uuid>& id) {
    if (!id) return nullptr;
    const auto found = std::find_if(studio.collections.begin(), studio.collections.end(),
                                    [&](const ReferenceCollection& c) { return c.id == *id; });
    return found == studio.collections.end() ? nullptr : &*found;
}

std::optional<StudioState> withLinks(StudioState studio, const Uuid& collectionID,
                                     const std::vector<FileRecord>& selection) {
    ReferenceCollection* chosen = collectionIn(studio, collectionID);
    if (!chosen) return std::nullopt;
    std::vector<FileRecord> files = chosen->files;
    files.insert(files.end(), selection.begin(), selection.end());
    // Stored links go in ahead of the new ones, then the joined list is reduced, because the
    // selection may hold files that are already linked.
    chosen->files = FileInsights::unique(files);
    return studio;
}

std::optional<StudioState> withoutLink(StudioState studio, const Uuid& collectionID, const QString& fileID) {
    ReferenceCollection* chosen = collectionIn(studio, collectionID);
    if (!chosen) return std::nullopt;
    // A file that is not linked leaves the collection as it was and still returns a state; none is
    // kept for a missing collection.
    std::erase_if(chosen->files, [&](const FileRecord& file) { return file.id() == fileID; });
    return studio;
}

StudioState withoutCollection(StudioState studio, const Uuid& collectionID) {
    std::erase_if(studio.collections, [&](const ReferenceCollection& c) { return c.id == collectionID; });
    return studio;
}

StudioState withChecklistItem(StudioState studio, const Uuid& project, const DeliveryItem& item) {
    // operator[] is wanted here: it creates the list when the project gets its first item.
    studio.checklists[uuidText(project)].push_back(item);
    return studio;
}

std::optional<StudioState> withItemChecked(StudioState studio, const Uuid& project, const Uuid& itemID, bool checked) {
    const auto list = studio.checklists.find(uuidText(project));
    if (list == studio.checklists.end()) return std::nullopt;
    const auto item =
        std::find_if(list->second.begin(), list->second.end(), [&](const DeliveryItem& i) { return i.id == itemID; });
    if (item == list->second.end()) return std::nullopt;
    // The iterator points into the local copy, so the change lands in the state returned below.
    // Setting the value an item already has still counts as success.
    item->checked = checked;
    return studio;
}

StudioState withoutChecklistItem(StudioState studio, const Uuid& project, const Uuid& itemID) {
    const auto list = studio.checklists.find(uuidText(project));
    if (list != studio.checklists.end()) {
        // Removing the last item leaves an empty list under the project's key, which checklist()
        // reports just like a missing one.
        std::erase_if(list->second, [&](const DeliveryItem& i) { return i.id == itemID; });
    }
    return studio;
}

StudioState withoutExportGrant(StudioState studio, const Uuid& grantID) {
    std::erase_if(studio.exportGrants, [&](const FolderGrant& g) { return g.id == grantID; });
    return studio;
}

std::uint64_t totalSize(const std::vector<FileRecord>& inventory) {
    std::uint64_t total = 0;
    for (const FileRecord& record : inventory) {
        // Each size is capped before it is added. In the extreme case the sum is twice 2^63 - 1,
        // which is 2^64 - 2 and still fits in 64 unsigned bits; the next step brings it back to
        // the cap.
        const std::uint64_t size = std::min(record.identity.size, largestSize);
        // Both are at most the largest signed number, so the unsigned sum itself cannot wrap.
        total = std::min(total + size, largestSize);
    }
    return total;
}

// All the figures come from the same inventory, so they describe one moment; a check made earlier
// does not follow later changes to the files.
HandoffCheck handoffCheck(const std::vector<FileRecord>& inventory) {
    HandoffCheck check;
    check.files = std::int64_t(inventory.size());
    check.bytes = totalSize(inventory);
    check.versionGroups = std::int64_t(FileInsights::versions(inventory).size());
    check.questionableNames = std::count_if(inventory.begin(), inventory.end(), [](const FileRecord& record) {
        return RenameSuggestions::questionable(record.filename());
    });
    return check;
}

QString handoffSummary(const HandoffCheck& check) {
    // With 12 files, 2 version groups and 1 questionable name the text reads "12 tệp · ", the
    // size, then " · 2 nhóm phiên bản · 1 tên cần xem lại".
    return QString::number(check.files) + QStringLiteral(" tệp · ") + ByteCount::fileText(check.bytes) +
           QStringLiteral(" · ") + QString::number(check.versionGroups) + QStringLiteral(" nhóm phiên bản · ") +
           QString::number(check.questionableNames) + QStringLiteral(" tên cần xem lại");
}

// The open items arrive separately because the check is built from the inventory alone;
// openItems() counts them from the checklist.
QString handoffMessage(const HandoffCheck& check, std::int64_t openItems) {
    return QStringLiteral("Nén toàn bộ dự án đã duyệt, gồm tệp ẩn. ") + QString::number(check.files) +
           QStringLiteral(" tệp; ") + QString::number(openItems) + QStringLiteral(" mục kiểm tra chưa xong; ") +
           QString::number(check.versionGroups) +
           QStringLiteral(" nhóm phiên bản. Giữ nguyên nguồn. ZIP đã xuất không có hoàn tác.");
}

std::int64_t openItems(const std::vector<DeliveryItem>& checklist) {
    return std::count_if(checklist.begin(), checklist.end(), [](const DeliveryItem& item) { return !item.checked; });
}

QString handoffTitle(const JournalEntry& entry) {
    return entry.operation.destination.name() + QStringLiteral(" · ") + kivoVietnamese(json::rawValue(entry.status));
}

std::optional<QString> ruleExtension(const QString& typed) {
    // White space goes first so that the dots are at the ends when they are stripped: " .PSD "
    // becomes "psd". A dot in the middle stays and fails the test below, so "tar.gz" is refused.
    const QString extension = UnicodeText::trimmed(typed.toLower().trimmed(), QStringLiteral("."));
    if (extension.isEmpty() || UnicodeText::graphemeCount(extension) > 20) return std::nullopt;
    // Going by code points tests a letter above U+FFFF as a whole; as UTF-16 it would be two
    // surrogate halves.
    for (const char32_t codePoint : extension.toUcs4()) {
        if (!UnicodeText::isAlphanumeric(codePoint)) return std::nullopt;
    }
    return extension;
}

StudioState withRule(StudioState studio, const Uuid& project, const QString& extension, Category category) {
    // Creates the project's rules if there are none and replaces an earlier category for the same
    // extension. The extension is stored as given, so it should come from ruleExtension();
    // otherwise "PSD" and "psd" would be separate keys.
    studio.categoryRules[uuidText(project)][extension] = category;
    return studio;
}

StudioState withoutRule(StudioState studio, const Uuid& project, const QString& extension) {
    const auto rules = studio.categoryRules.find(uuidText(project));
    // Erasing an unknown extension does nothing, and rules left empty give no rows in ruleRows(),
    // the same as no rules.
    if (rules != studio.categoryRules.end()) rules->second.erase(extension);
    return studio;
}

std::vector<std::pair<QString, Category>> ruleRows(const StudioState& studio, const std::optional<Uuid>& project) {
    if (!project) return {};
    const auto rules = studio.categoryRules.find(uuidText(*project));
    if (rules == studio.categoryRules.end()) return {};
    // The rows are copied out because the stored rules keep their container's own order and cannot
    // be sorted in place.
    std::vector<std::pair<QString, Category>> rows(rules->second.begin(), rules->second.end());
    UnicodeText::stableSortByPlainText(rows, [](const auto& row) { return row.first; });
    return rows;
}

QString ruleText(const QString& extension, Category category) {
    // Puts back the dot that ruleExtension() strips.
    return QStringLiteral(".") + extension + QStringLiteral(" → ") + kivoVietnamese(json::rawValue(category));
}

ImageLimitRange imageLimitRange(ImageLimit limit) {
    if (limit == ImageLimit::maximumMegabytes) return {1, ImageRequirements::largestMegabytes, 1};
    // Width and height share this range, and so would any limit added to the enum without its own
    // branch. Both may go down to 0, while the megabytes start at 1.
    return {0, ImageRequirements::largestMinimum, 100};
}

StudioState withImageLimit(StudioState studio, ImageLimit limit, std::int64_t value) {
    const ImageLimitRange range = imageLimitRange(limit);
    // Clamped here whatever the caller sends: 0 megabytes is stored as 1, and a width of -50 as 0.
    value = std::clamp(value, range.lowest, range.highest);
    ImageRequirements& requirements = studio.imageRequirements;
    switch (limit) {
    case ImageLimit::minimumWidth:
        requirements.minimumWidth = value;
        break;
    case ImageLimit::minimumHeight:
        requirements.minimumHeight = value;
        break;
    case ImageLimit::maximumMegabytes:
        requirements.maximumMegabytes = value;
        break;
    }
    return studio;
}

HandoffReview handoffReview(bool project, bool listed, bool empty) {
    if (!project) {
        return {false, QStringLiteral("Chọn một dự án ở trên để tạo ZIP bàn giao.")};
    }
    // This has to be asked before the empty test: records() also gives an empty list while the
    // inventory belongs to another project, and the user would then be told that the project has
    // no files.
    if (!listed) {
        return {false, QStringLiteral("Chờ danh sách tệp của dự án; bấm “Làm mới” nếu nó chưa tải.")};
    }
    if (empty) {
        return {false, QStringLiteral("Dự án chưa có tệp nào để bàn giao.")};
    }
    return {true, {}};
}

} // namespace kivo::StudioPageRules
