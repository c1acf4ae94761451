#pragma once

#include "core/base/uuid.h"
#include "core/models/file_record.h"
#include "core/models/project.h"
#include "core/operations/journal_entry.h"
#include "core/studio/studio_state.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

// The studio page's edits of the studio document, for the references, delivery and rules tools. Each
// takes the document as it is now and hands back the changed copy the page saves whole; a change only
// touches its own field. Those that answer none found their target gone and must save nothing.
namespace kivo::StudioPageRules {

// References.
// A typed collection name or checklist label without white space and line breaks around it; none when nothing is left.
std::optional<QString> trimmedName(const QString& typed);
StudioState withCollection(StudioState studio, const Uuid& id, const QString& name);
// The first collection with `id`, or none.
const ReferenceCollection* collection(const StudioState& studio, const std::optional<Uuid>& id);
// The collection's links followed by `selection`, each path once in its first place.
std::optional<StudioState> withLinks(StudioState studio, const Uuid& collectionID,
                                     const std::vector<FileRecord>& selection);
std::optional<StudioState> withoutLink(StudioState studio, const Uuid& collectionID, const QString& fileID);
StudioState withoutCollection(StudioState studio, const Uuid& collectionID);

// Delivery. `project` is the chosen project; checklists are kept under its upper-case UUID text.
StudioState withChecklistItem(StudioState studio, const Uuid& project, const DeliveryItem& item);
std::optional<StudioState> withItemChecked(StudioState studio, const Uuid& project, const Uuid& itemID, bool checked);
// An emptied list stays under its key; an absent one is not made.
StudioState withoutChecklistItem(StudioState studio, const Uuid& project, const Uuid& itemID);
StudioState withoutExportGrant(StudioState studio, const Uuid& grantID);

// What the handoff check counts over an inventory.
struct HandoffCheck {
    std::int64_t files = 0;
    // Every size taken as at most the largest signed 64-bit number, and the sum saturating there.
    std::uint64_t bytes = 0;
    std::int64_t versionGroups = 0;
    std::int64_t questionableNames = 0;

    bool operator==(const HandoffCheck&) const = default;
};
HandoffCheck handoffCheck(const std::vector<FileRecord>& inventory);
// The sum of the sizes, each clamped to the largest signed 64-bit number, saturating there.
std::uint64_t totalSize(const std::vector<FileRecord>& inventory);
// The summary line, and the confirmation's message with the open checklist items.
QString handoffSummary(const HandoffCheck& check);
QString handoffMessage(const HandoffCheck& check, std::int64_t openItems);
std::int64_t openItems(const std::vector<DeliveryItem>& checklist);
// Whether "Duyệt và tạo ZIP…" may be pressed, and beside it while it may not, why: no project chosen,
// its file list not here yet, or a project without files.
struct HandoffReview {
    bool canReview = false;
    QString blockedReason;

    bool operator==(const HandoffReview&) const = default;
};
HandoffReview handoffReview(bool project, bool listed, bool empty);
// One history line: the destination's name and the translated status.
QString handoffTitle(const JournalEntry& entry);

// Rules.
// The typed extension as a rule key: lower case, without white space and line breaks around it, then
// without dots at either end; none unless 1 to 20 characters, each code point a letter, mark or digit.
std::optional<QString> ruleExtension(const QString& typed);
StudioState withRule(StudioState studio, const Uuid& project, const QString& extension, Category category);
// An emptied map stays under its key; an absent one is not made.
StudioState withoutRule(StudioState studio, const Uuid& project, const QString& extension);
// The project's rules in plain-text order of the extension.
std::vector<std::pair<QString, Category>> ruleRows(const StudioState& studio, const std::optional<Uuid>& project);
// One rule row: "." + extension + " → " + the category in Vietnamese.
QString ruleText(const QString& extension, Category category);

// The image requirements' three steppers.
enum class ImageLimit { minimumWidth, minimumHeight, maximumMegabytes };
struct ImageLimitRange {
    std::int64_t lowest;
    std::int64_t highest;
    std::int64_t step;
};
ImageLimitRange imageLimitRange(ImageLimit limit);
// The value kept inside the stepper's range.
StudioState withImageLimit(StudioState studio, ImageLimit limit, std::int64_t value);

} // namespace kivo::StudioPageRules
