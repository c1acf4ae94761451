#pragma once

#include "shell/reshape_exposes.h"
#include "shell/x11_selection_watch.h"
#include "ui/support/outline_coverage.h"

#include <QAbstractNativeEventFilter>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QRegion>
#include <QTimer>

class QQuickWindow;

namespace kivo {

// Keeps a translucent window (the desktop mascot's) cut to the outline of what it shows while no
// compositing manager runs on the X11 display, so the desktop shows around the mascot instead of
// the black of its transparent pixels; with a compositor, or off X11, the window stays whole and is
// blended as drawn. The outline is the item the window's `outline` property names (OutlineCoverage).
// It is measured again after each frame's animation step, before the frame is drawn; the window is
// reshaped at once when more than a few pixels of it moved, and a moment later when fewer did, so a
// mascot that only breathes does not reshape its window on every frame. The server's exposes of
// what a reshape in a frame uncovers are dropped: that frame draws the outline's item anew and
// sends it right after the shape (ReshapeExposes). A window with a `shapedToOutline` property is
// told whether it is cut.
class SilhouetteMask : public QObject, private QAbstractNativeEventFilter {
    Q_OBJECT

public:
    // Lives as long as `window`, whose child it becomes.
    explicit SilhouetteMask(QQuickWindow& window);
    ~SilhouetteMask() override;

    // Whether the window is being cut to its outline.
    bool shaping() const { return static_cast<bool>(frames_); }

private Q_SLOTS:
    // The window's `outline` property names another item.
    void findOutline();

private:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    void follow();
    // In a frame (after its animation step), or now: from the settling timer or as shaping starts.
    enum class When { inFrame, now };
    void reshape(When when);

    QQuickWindow& window_;
    // Whether a compositing manager runs: it owns _NET_WM_CM_S<screen>.
    X11SelectionWatch compositor_;
    QPointer<QQuickItem> outline_;
    OutlineCoverage coverage_;
    qint64 measured_ = 0; // the cacheKey of the coverage the outline below was measured on
    QRegion drawn_;
    QRegion shown_;
    ReshapeExposes exposes_;
    QTimer settle_;
    QMetaObject::Connection frames_;
};

} // namespace kivo
