#pragma once

// Where the mouse was last seen over one of our windows, in that window's own coordinates (top-left
// origin, y down, as Qt Quick's scene coordinates are). An avatar that cannot ask its own window for
// the pointer turns towards this point instead. Interface thread only.

#include <QObject>
#include <QPointF>

#include <optional>

namespace kivo {

class BotAvatarPointer : public QObject {
    Q_OBJECT

public:
    BotAvatarPointer() = default;

    // The tracker of the process, made on first use and never destroyed; making it starts tracking
    // once an application object exists.
    static BotAvatarPointer& shared();

    std::optional<QPointF> location() const { return location_; }

    // From a view that sees the pointer hover over it, in its window's coordinates.
    void report(QPointF point);

    // Installs one application-wide filter that notes every mouse move and drag over a window of
    // ours without consuming it. Later calls do nothing; without an application object yet, a later
    // call tries again.
    void startTracking();
    bool isTracking() const { return tracking_; }

Q_SIGNALS:
    void locationChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::optional<QPointF> location_;
    bool tracking_ = false;
};

} // namespace kivo
