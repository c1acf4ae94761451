#pragma once

#include <QPoint>

#include <optional>

namespace kivo {

// Tells a click on the desktop mascot from a drag. Every position is the pointer's absolute place on
// the screen, so the window following the pointer never feeds back into the motion.
class CompanionDrag {
public:
    enum class Release { nothing, click, drop };

    // Movements up to this many points in both directions still count as a click.
    static constexpr int threshold = 3;

    void press(QPoint pointer, QPoint windowOrigin);
    // Where the window goes (before clamping) once the pointer has moved beyond the threshold.
    std::optional<QPoint> move(QPoint pointer);
    Release release();

    bool isPressed() const { return pressed_ && !dragging_; }
    bool isDragging() const { return dragging_; }

private:
    bool pressed_ = false;
    bool dragging_ = false;
    QPoint pointerStart_;
    QPoint windowStart_;
};

} // namespace kivo
