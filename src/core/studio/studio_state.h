#pragma once

#include "core/base/json_codec.h"
#include "core/base/uuid.h"
#include "core/models/file_record.h"
#include "core/models/project.h"
#include "core/studio/folder_naming_rule.h"

#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace kivo {

// One line of a project's delivery checklist.
struct DeliveryItem {
    Uuid id = newUuid();
    QString label;
    bool checked = false;

    bool operator==(const DeliveryItem&) const = default;

    static auto jsonFields() {
        using json::field;
        return std::tuple{field("id", &DeliveryItem::id), field("label", &DeliveryItem::label),
                          field("checked", &DeliveryItem::checked)};
    }
};

// A named list of links to files. It keeps the scanned records only; the files themselves are never
// copied, moved or opened through it.
struct ReferenceCollection {
    Uuid id = newUuid();
    QString name;
    std::vector<FileRecord> files;

    bool operator==(const ReferenceCollection&) const = default;

    static auto jsonFields() {
        using json::field;
        return std::tuple{field("id", &ReferenceCollection::id), field("name", &ReferenceCollection::name),
                          field("files", &ReferenceCollection::files)};
    }
};

// The limits the studio checks images against.
struct ImageRequirements {
    static constexpr std::int64_t largestMinimum = 100'000;
    static constexpr std::int64_t largestMegabytes = 50;

    std::int64_t minimumWidth = 0;
    std::int64_t minimumHeight = 0;
    std::int64_t maximumMegabytes = largestMegabytes;

    bool valid() const;

    bool operator==(const ImageRequirements&) const = default;

    static auto jsonFields() {
        using R = ImageRequirements;
        using json::field;
        return std::tuple{field("minimumWidth", &R::minimumWidth), field("minimumHeight", &R::minimumHeight),
                          field("maximumMegabytes", &R::maximumMegabytes)};
    }
};

// The studio document, "studio.json". A default value is the document of a new data folder.
struct StudioState {
    std::int64_t schemaVersion = 1;
    // Project UUID text → lower-case extension without the dot → the category that extension gets.
    std::map<QString, std::map<QString, Category>> categoryRules;
    // Project UUID text → that project's checklist in display order.
    std::map<QString, std::vector<DeliveryItem>> checklists;
    std::vector<ReferenceCollection> collections;
    ImageRequirements imageRequirements;
    std::int64_t forgottenDays = 14;
    // FolderNaming::key → rule. Left out of the file until the first rule is stored; an empty table
    // means the same as none.
    std::optional<std::map<QString, FolderNamingRule>> namingRules;
    // Export folders granted for handoff archives.
    std::vector<FolderGrant> exportGrants;

    // Only the limits are checked: rules and checklists of projects that no longer exist, empty
    // collections and empty labels are all acceptable.
    bool valid() const;

    // The category the project's rules give files of this extension (any letter case), else fallback.
    Category category(const QString& extension, const Uuid& project, Category fallback) const;

    static auto jsonFields() {
        using S = StudioState;
        using json::field;
        return std::tuple{field("schemaVersion", &S::schemaVersion),
                          field("categoryRules", &S::categoryRules),
                          field("checklists", &S::checklists),
                          field("collections", &S::collections),
                          field("imageRequirements", &S::imageRequirements),
                          field("forgottenDays", &S::forgottenDays),
                          field("namingRules", &S::namingRules),
                          field("exportGrants", &S::exportGrants)};
    }
};

} // namespace kivo
