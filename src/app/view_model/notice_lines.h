#pragma once

#include "core/base/uuid.h"
#include "core/studio/notice_line.h"

#include <functional>
#include <vector>

// What a start's notice still says once the user has acted on what it offered.
namespace kivo::NoticeLines {

// The lines as they stand now: one whose rest no longer waits where it was left (`restWaits`) or
// whose batch can no longer be undone (`undoable`) reads what stays true of it, for good, or goes
// when nothing does. The others are as they were.
std::vector<NoticeLine> settled(std::vector<NoticeLine> lines, const std::function<bool(const Uuid&)>& restWaits,
                                const std::function<bool(const Uuid&)>& undoable);

} // namespace kivo::NoticeLines
