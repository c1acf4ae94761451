/*
 * Stateless closed-form curves; only the halo clamps its input, so the others rely on x within
 * 0…1.
 */
#include "render/mascot/bot_avatar_easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kivo::BotAvatarEasing {

namespace {

double smoothStep(double u) {
    const double c = std::clamp(u, 0.0, 1.0);
    return c * c * (3 - 2 * c);
}

} // namespace

double cubic(double x) {
    if (x < 0.5) return 4 * x * x * x;
    const double rest = 2 - 2 * x;
    return 1 - rest * rest * rest / 2;
}

double squash(BotAvatarSquashEase ease, double x) {
    switch (ease) {
    case BotAvatarSquashEase::sharp:
        return (1 - x) * (1 - x);
    case BotAvatarSquashEase::pulse:
        return 49 * x * x * std::exp(2 - 7 * x) / 4;
    case BotAvatarSquashEase::soft: {
        const double s = std::sin(std::numbers::pi * x);
        return s * s;
    }
    case BotAvatarSquashEase::bouncy:
        // Dividing by 0.596 brings the first peak, near x = 0.144, to about 1; roughly 0.06
        // remains at x = 1.
        return std::exp(-3.15 * x) * std::sin(8.43 * x) / 0.596;
    }
    return 0;
}

double halo(double x) {
    // At x = 0.18 the rise is smoothStep(0.5) = 0.5 while the second factor is still 1.
    return smoothStep((x - 0.1) / 0.16) * (1 - smoothStep((x - 0.66) / 0.24));
}

} // namespace kivo::BotAvatarEasing
