#include "app/desktop/companion_panel_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kivo {

namespace {

constexpr int edgeGap = 2;
// How far above the work area's bottom the mascot starts: windows keep their main buttons along their
// bottom edge (Kivo's own bar with "Duyệt thay đổi", its status lines, a dialog's button row), and a
// maximised window's bottom edge is the work area's.
constexpr int bottomClearance = 120;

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

QPoint companionDefaultOrigin(const std::optional<CompanionScreen>& screen) {
    if (!screen) {
        return {100, 100};
    }
    const QRect& area = screen->workArea;
    return {area.x() + area.width() - companionPanelSize - edgeGap,
            std::max(area.y() + edgeGap, area.y() + area.height() - companionPanelSize - edgeGap - bottomClearance)};
}

QPoint clampCompanionOrigin(QPoint point, int width, const std::optional<CompanionScreen>& screen) {
    if (!screen) {
        return point;
    }
    const QRect& area = screen->workArea;
    const QRect& whole = screen->geometry;
    const int half = width / 2;
    // Half the window may hang past an edge of the screen itself, never over a panel.
    const int left = area.x() - (area.x() == whole.x() ? half : 0);
    const int right = area.x() + area.width() - (area.right() == whole.right() ? half : width);
    const int top = area.y() - (area.y() == whole.y() ? half : 0);
    const int bottom = area.y() + area.height() - width;
    // Raised to the lower bound first, then lowered to the upper one.
    return {std::min(std::max(point.x(), left), right), std::min(std::max(point.y(), top), bottom)};
}

int companionRightKeepOut(const QRect& window, const QRect& mascot) {
    constexpr int gap = 6;
    const int windowRight = window.x() + window.width();
    const int mascotRight = mascot.x() + mascot.width();
    if (mascot.isEmpty() || window.isEmpty() || !window.intersects(mascot) ||
        mascotRight < windowRight - mascot.width()) {
        return 0;
    }
    return std::min(windowRight - mascot.x() + gap, window.width() / 3);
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
