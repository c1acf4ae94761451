#include "app/shell/silhouette_mask.h"

#include "render/silhouette_region.h"

#include <QMetaProperty>
#include <QQuickWindow>

namespace kivo {

namespace {

// How long a small difference between the outline and the window's shape may last.
constexpr int settleMs = 250;

} // namespace

SilhouetteMask::SilhouetteMask(QQuickWindow& window) : QObject(&window), window_(window), compositor_(this) {
    settle_.setSingleShot(true);
    settle_.setInterval(settleMs);
    connect(&settle_, &QTimer::timeout, this, [this] { reshape(true); });
    connect(&compositor_, &CompositorWatch::compositingChanged, this, &SilhouetteMask::follow);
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
        if (visible) compositor_.recheck();
    });
    follow();
}

void SilhouetteMask::follow() {
    const bool shape = compositor_.onX11() && !compositor_.compositing();
    // Told to a window that asks (the desktop mascot's leaves out the shadows around its outline).
    if (window_.metaObject()->indexOfProperty("shapedToOutline") >= 0) window_.setProperty("shapedToOutline", shape);
    if (shape && !frames_) {
        frames_ = connect(&window_, &QQuickWindow::afterAnimating, this, [this] { reshape(false); });
        reshape(true);
    } else if (!shape && frames_) {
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

void SilhouetteMask::reshape(bool now) {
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
    if (!now && !SilhouetteRegion::worthReshaping(shown_, drawn)) {
        if (!settle_.isActive()) settle_.start();
        return;
    }
    settle_.stop();
    shown_ = drawn;
    window_.setMask(drawn);
}

} // namespace kivo

#include "moc_silhouette_mask.cpp"
