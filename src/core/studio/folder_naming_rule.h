#pragma once

#include "core/base/json_codec.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace kivo {

// The structured naming pattern remembered for one project folder: job-purpose-detail, with a running
// number written straight after the detail when numbering is on.
struct FolderNamingRule {
    QString job;
    QString purpose;
    QString detail;
    std::int64_t nextNumber = 1;
    // Rules stored before numbering could be switched off have no value here and keep numbering.
    std::optional<bool> useNumbering;

    bool isNumbered() const { return useNumbering.value_or(true); }

    bool operator==(const FolderNamingRule&) const = default;

    static auto jsonFields() {
        using R = FolderNamingRule;
        using json::field;
        return std::tuple{field("job", &R::job), field("purpose", &R::purpose), field("detail", &R::detail),
                          field("nextNumber", &R::nextNumber), field("useNumbering", &R::useNumbering)};
    }
};

} // namespace kivo
