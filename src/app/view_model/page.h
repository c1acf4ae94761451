#pragma once

#include "core/base/json_codec.h"

#include <QString>

#include <array>

namespace kivo {

// The pages of the main window, in the order the sidebar lists them. A page is stored and identified
// by its raw value; only the exact raw value (letter case included) names a page.
enum class Page { overview, match, projects, studio, companion, history, settings };

// The symbol the sidebar shows beside the page.
QString pageSymbol(Page page);

} // namespace kivo

template <>
struct kivo::json::EnumRawValues<kivo::Page> {
    static constexpr std::array values{
        std::pair{kivo::Page::overview, "Overview"},   std::pair{kivo::Page::match, "Match"},
        std::pair{kivo::Page::projects, "Projects"},   std::pair{kivo::Page::studio, "Studio"},
        std::pair{kivo::Page::companion, "Companion"}, std::pair{kivo::Page::history, "History"},
        std::pair{kivo::Page::settings, "Settings"}};
};
