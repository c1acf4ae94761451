#pragma once

#include "core/base/instant.h"
#include "core/base/json_codec.h"
#include "core/base/uuid.h"

namespace kivo {

// The automatic clean-up of downloaded ZIP archives in one watched folder, switched on at enabledAt.
struct ZipCleanupRule {
    Uuid id;
    Uuid folderGrantID;
    Instant enabledAt;

    bool operator==(const ZipCleanupRule&) const = default;

    static auto jsonFields() {
        using json::field;
        return std::tuple{field("id", &ZipCleanupRule::id), field("folderGrantID", &ZipCleanupRule::folderGrantID),
                          field("enabledAt", &ZipCleanupRule::enabledAt)};
    }
};

} // namespace kivo
