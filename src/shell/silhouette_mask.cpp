#include "shell/silhouette_mask.h"

#include "render/silhouette_region.h"

#include <QCoreApplication>
#include <QMetaProperty>
#include <QQuickWindow>

#include <xcb/xcb.h>

namespace kivo {

namespace {

// How long a small difference between the outline and the window's shape may last.
constexpr int settleMs = 250;

// A region of the window's coordinates in its device pixels, every partly covered pixel included.
QRegion devicePixels(const QRegion& region, qreal ratio) {
    if (ratio == 1) return region;
    QRegion scaled;
    for (const QRect& rect : region)
        scaled += QRectF(QPointF(rect.topLeft()) * ratio, QSizeF(rect.size()) * ratio).toAlignedRect();
    return scaled;
}

} // namespace

SilhouetteMask::SilhouetteMask(QQuickWindow& window)
    : QObject(&window), window_(window), compositor_("_NET_WM_CM_S", this) {
    settle_.setSingleShot(true);
    settle_.setInterval(settleMs);
    connect(&settle_, &QTimer::timeout, this, [this] { reshape(When::now); });
    connect(&compositor_, &X11SelectionWatch::ownedChanged, this, &SilhouetteMask::follow);
    // Read once and again when it changes, not on every frame: a property of a QML window is read
    // through the QML engine.
    const QMetaProperty outline = window_.metaObject()->property(window_.metaObject()->indexOfProperty("outline"));
    if (outline.hasNotifySignal()) {
        connect(&window_, outline.notifySignal(), this,
                metaObject()->method(metaObject()->indexOfSlot("findOutline()")));
    }
    findOutline();
    // A compositor may have come or gone while the window was hidden, unseen where the server
    // lacks XFixes.
    connect(&window_, &QWindow::visibleChanged, this, [this](bool visible) {
        // A window mapped again is exposed whole, and Qt must see every expose of that.
        exposes_.reshapedAlone();
        if (visible) compositor_.recheck();
    });
    follow();
}

SilhouetteMask::~SilhouetteMask() {
    if (frames_ && QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool SilhouetteMask::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) != XCB_EXPOSE) return false;
    const auto* expose = reinterpret_cast<const xcb_expose_event_t*>(event);
    // winId() would create a platform window for a window that has none yet.
    if (!window_.handle() || expose->window != window_.winId()) return false;
    return exposes_.settled(QRect(expose->x, expose->y, expose->width, expose->height), expose->count);
}

void SilhouetteMask::follow() {
    const bool shape = compositor_.onX11() && !compositor_.owned();
    // Told to a window that asks (the desktop mascot's leaves out the shadows around its outline).
    if (window_.metaObject()->indexOfProperty("shapedToOutline") >= 0) window_.setProperty("shapedToOutline", shape);
    if (shape && !frames_) {
        frames_ = connect(&window_, &QQuickWindow::afterAnimating, this, [this] { reshape(When::inFrame); });
        QCoreApplication::instance()->installNativeEventFilter(this);
        reshape(When::now);
    } else if (!shape && frames_) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
        exposes_.reshapedAlone();
        disconnect(frames_);
        frames_ = {};
        settle_.stop();
        shown_ = QRegion();
        window_.setMask(QRegion());
        // What lay outside the shape was never kept: draw it.
        window_.update();
    }
}

void SilhouetteMask::findOutline() {
    outline_ = qobject_cast<QQuickItem*>(window_.property("outline").value<QObject*>());
}

void SilhouetteMask::reshape(When when) {
    QRegion drawn;
    if (outline_) {
        const QImage& coverage = coverage_.draw(*outline_, window_.size());
        // Nothing moved since the last frame: neither did the outline.
        if (coverage.cacheKey() != measured_) {
            measured_ = coverage.cacheKey();
            drawn_ = SilhouetteRegion::fromAlpha(coverage);
        }
        drawn = drawn_;
    }
    if (drawn.isEmpty()) {
        // Nothing drawn yet (an avatar before its first frame). An empty region would lift the
        // shape altogether and show the whole window black: keep one pixel at the centre instead,
        // which the mascot covers once drawn.
        drawn = QRegion(window_.width() / 2, window_.height() / 2, 1, 1);
    }
    if (drawn == shown_) {
        settle_.stop();
        return;
    }
    if (when == When::inFrame && !SilhouetteRegion::worthReshaping(shown_, drawn)) {
        if (!settle_.isActive()) settle_.start();
        return;
    }
    settle_.stop();
    // The outline's item changed (its picture, or where it is drawn) since the outline was last
    // measured, so a frame reshaping the window draws that item anew.
    if (when == When::inFrame) {
        exposes_.reshapedInFrame(devicePixels(drawn - shown_, window_.devicePixelRatio()));
    } else {
        exposes_.reshapedAlone();
    }
    shown_ = drawn;
    window_.setMask(drawn);
}

} // namespace kivo

#include "moc_silhouette_mask.cpp"
