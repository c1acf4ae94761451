#pragma once

#include "render/mascot/bot_color.h"

#include <ostream>

namespace kivo {

// Failure messages show a colour's numbers rather than its bytes.
inline void PrintTo(const BotColor& color, std::ostream* out) {
    *out << "(" << color.r << ", " << color.g << ", " << color.b << ")";
    if (color.hsl) *out << " hsl(" << color.hsl->h << ", " << color.hsl->s << ", " << color.hsl->l << ")";
}

} // namespace kivo
