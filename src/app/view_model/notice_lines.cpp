/*
 * Rewrites or drops notice lines whose offer has lapsed, keeping the order of the rest.
 */
#include "app/view_model/notice_lines.h"

namespace kivo::NoticeLines {

std::vector<NoticeLine> settled(std::vector<NoticeLine> lines, const std::function<bool(const Uuid&)>& restWaits,
                                const std::function<bool(const Uuid&)>& undoable) {
    std::vector<NoticeLine> kept;
    for (NoticeLine& line : lines) {
        // Without `lasting` a line never lapses, whatever the predicates would say; an empty
        // `lasting` removes the line.
        const bool lapsed =
            line.lasting && ((line.rest && !restWaits(*line.rest)) || (line.batch && !undoable(*line.batch)));
        if (!lapsed) {
            kept.push_back(std::move(line));
        } else if (!line.lasting->isEmpty()) {
            kept.push_back(NoticeLine{*line.lasting, std::nullopt, std::nullopt, std::nullopt});
        }
    }
    return kept;
}

} // namespace kivo::NoticeLines
