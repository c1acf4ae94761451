#pragma once

#include "core/base/json_codec.h"
#include "core/models/file_record.h"

#include <array>

namespace kivo {

// The kind filter of the studio's file list, stored by its Vietnamese raw value.
enum class QuickFileFilter { all, images, design, pdf, video, unnamed };

// Whether the kind filter lets `file` through: by its lower-case extension, or for `unnamed` by
// whether its name says too little. A name without extension is only in `all` (and perhaps
// `unnamed`).
bool includes(QuickFileFilter filter, const FileRecord& file);

// The time filter of the studio's timeline.
enum class TimelinePeriod { all, today, yesterday, week };

} // namespace kivo

template <>
struct kivo::json::EnumRawValues<kivo::QuickFileFilter> {
    static constexpr std::array values{
        std::pair{kivo::QuickFileFilter::all, "Tất cả"},      std::pair{kivo::QuickFileFilter::images, "Ảnh"},
        std::pair{kivo::QuickFileFilter::design, "Thiết kế"}, std::pair{kivo::QuickFileFilter::pdf, "PDF"},
        std::pair{kivo::QuickFileFilter::video, "Video"},     std::pair{kivo::QuickFileFilter::unnamed, "Tên chưa rõ"}};
};

template <>
struct kivo::json::EnumRawValues<kivo::TimelinePeriod> {
    static constexpr std::array values{
        std::pair{kivo::TimelinePeriod::all, "All"}, std::pair{kivo::TimelinePeriod::today, "Today"},
        std::pair{kivo::TimelinePeriod::yesterday, "Yesterday"}, std::pair{kivo::TimelinePeriod::week, "Last 7 days"}};
};
