#pragma once

#include "core/base/json_codec.h"

#include <array>

namespace kivo {

// The tools of the studio page, in the order the toolbox offers them. The UI session keeps the chosen
// tool by its raw value; a text that names no tool reads as none.
enum class StudioSection {
    timeline,
    groups,
    sessions,
    versions,
    references,
    delivery,
    rules,
    rename,
    forgotten,
    ai,
    duplicates
};

} // namespace kivo

template <>
struct kivo::json::EnumRawValues<kivo::StudioSection> {
    static constexpr std::array values{
        std::pair{kivo::StudioSection::timeline, "Timeline"},
        std::pair{kivo::StudioSection::groups, "Subjob Groups"}, // Untranslated: stored only.
        std::pair{kivo::StudioSection::sessions, "Sessions"},
        std::pair{kivo::StudioSection::versions, "Versions"},
        std::pair{kivo::StudioSection::references, "References"},
        std::pair{kivo::StudioSection::delivery, "Delivery"},
        std::pair{kivo::StudioSection::rules, "Rules"},
        std::pair{kivo::StudioSection::rename, "Batch Rename"},
        std::pair{kivo::StudioSection::forgotten, "Forgotten"},
        std::pair{kivo::StudioSection::ai, "AI Suggestions"},
        std::pair{kivo::StudioSection::duplicates, "Duplicates"}};
};
