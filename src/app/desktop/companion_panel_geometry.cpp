#include "app/desktop/companion_panel_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kivo {

namespace {

constexpr int edgeGap = 2;

std::optional<int> coordinate(const QVariant& value) {
    if (!value.isValid()) {
        return std::nullopt;
    }
    bool ok = false;
    const double number = value.toDouble(&ok);
    // Rounded first, so a value that rounds out of range is caught before the conversion.
    const double rounded = ok ? std::round(number) : 0.0;
    if (!ok || !std::isfinite(number) || rounded < std::numeric_limits<int>::min() ||
        rounded > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(rounded);
}

} // namespace

QPoint companionDefaultOrigin(const std::optional<QRect>& screen) {
    if (!screen) {
        return {100, 100};
    }
    return {screen->x() + screen->width() - companionPanelSize - edgeGap,
            screen->y() + screen->height() - companionPanelSize - edgeGap};
}

QPoint clampCompanionOrigin(QPoint point, int width, const std::optional<QRect>& screen) {
    if (!screen) {
        return point;
    }
    const int half = width / 2;
    // Raised to the lower bound first, then lowered to the upper one.
    const int x = std::min(std::max(point.x(), screen->x() - half), screen->x() + screen->width() - half);
    const int y = std::min(std::max(point.y(), screen->y() - half), screen->y() + screen->height() - width);
    return {x, y};
}

std::optional<QPoint> companionOriginFrom(const QVariant& x, const QVariant& y) {
    const auto left = coordinate(x);
    const auto top = coordinate(y);
    if (!left || !top) {
        return std::nullopt;
    }
    return QPoint(*left, *top);
}

} // namespace kivo
