#include "ui/support/bot_avatar_body.h"

#include "render/mascot/bot_avatar_clock.h"
#include "render/mascot/bot_avatar_frame.h"
#include "ui/support/bot_colors.h"
#include "ui/support/screen_pointer.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSGSimpleTextureNode>
#include <QSGTexture>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>

namespace kivo {
namespace {

// Each frame brings a new texture; the node deletes the one it replaces and its last one.
class FrameNode : public QSGSimpleTextureNode {
public:
    FrameNode() { setFiltering(QSGTexture::Linear); }

    void replace(QSGTexture* texture) {
        setTexture(texture);
        texture_.reset(texture);
    }

private:
    std::unique_ptr<QSGTexture> texture_;
};

// The silhouette's shadow, when there is one, beneath the frame.
class AvatarNode : public QSGNode {
public:
    AvatarNode() {
        frame = new FrameNode;
        appendChildNode(frame);
    }

    // Takes `texture`; none takes the shadow away. A node joins the tree with its texture: the
    // software renderer reads the texture of a node the moment it is added.
    void showShadow(QSGTexture* texture) {
        if (texture && !shadow) {
            shadow = new FrameNode;
            shadow->replace(texture);
            prependChildNode(shadow);
        } else if (texture) {
            shadow->replace(texture);
        } else if (shadow) {
            removeChildNode(shadow);
            delete shadow;
            shadow = nullptr;
        }
    }

    FrameNode* frame = nullptr;
    FrameNode* shadow = nullptr;
};

} // namespace

BotAvatarBody::BotAvatarBody(QQuickItem* parent) : QQuickItem(parent) {
    setFlag(ItemHasContents);
    setImplicitSize(size_, size_);
    animator_.setHost(this);
    const auto changed = [this] { scheduleApply(); };
    connect(this, &BotAvatarBody::settingsChanged, this, changed);
    connect(this, &BotAvatarBody::typeChanged, this, changed);
    connect(this, &BotAvatarBody::botStateChanged, this, changed);
    connect(this, &BotAvatarBody::typeChanged, this, &BotAvatarBody::labelChanged);
    connect(this, &BotAvatarBody::botStateChanged, this, &BotAvatarBody::labelChanged);
    connect(this, &BotAvatarBody::silhouetteShadowChanged, this, &BotAvatarBody::repaint);
    // Every frame of the clock repaints every avatar on show, still ones too.
    connect(&BotAvatarClock::shared(), &BotAvatarClock::frameChanged, this, [this] {
        if (wasShown_) repaint();
    });
}

BotAvatarBody::~BotAvatarBody() = default;

void BotAvatarBody::setSize(qreal size) {
    if (size == size_) return;
    size_ = size;
    const qreal footprint = std::isfinite(size) ? std::max<qreal>(size, 0) : 0;
    setImplicitSize(footprint, footprint);
    Q_EMIT sizeChanged();
    Q_EMIT canvasRectChanged();
    scheduleApply();
}

// Each setting announces only a change, as a MEMBER property would.
template <typename T>
static bool changedSetting(T& into, const T& value) {
    if (into == value) return false;
    into = value;
    return true;
}

QString BotAvatarBody::face() const {
    return face_ ? json::rawValue(*face_) : QString();
}

void BotAvatarBody::setFace(const QString& face) {
    if (changedSetting(face_, json::fromRawValue<BotAvatarFace>(face))) Q_EMIT settingsChanged();
}

void BotAvatarBody::resetFace() {
    if (changedSetting(face_, std::optional<BotAvatarFace>())) Q_EMIT settingsChanged();
}

void BotAvatarBody::resetColor() {
    if (changedSetting(color_, BotColorValue())) Q_EMIT settingsChanged();
}

void BotAvatarBody::resetInk() {
    if (changedSetting(ink_, BotColorValue())) Q_EMIT settingsChanged();
}

double BotAvatarBody::seed() const {
    return seed_.value_or(std::numeric_limits<double>::quiet_NaN());
}

void BotAvatarBody::setSeed(double seed) {
    // NaN never equals itself: compared as it is, a NaN seed would announce every time it is set.
    if (seed_ && std::isnan(*seed_) && std::isnan(seed)) return;
    if (changedSetting(seed_, std::optional<double>(seed))) Q_EMIT settingsChanged();
}

void BotAvatarBody::resetSeed() {
    if (changedSetting(seed_, std::optional<double>())) Q_EMIT settingsChanged();
}

QString BotAvatarBody::theme() const {
    return json::rawValue(theme_);
}

void BotAvatarBody::setTheme(const QString& theme) {
    const BotAvatarColorScheme scheme =
        json::fromRawValue<BotAvatarColorScheme>(theme).value_or(BotAvatarColorScheme::light);
    if (changedSetting(theme_, scheme)) Q_EMIT settingsChanged();
}

void BotAvatarBody::resetTheme() {
    if (changedSetting(theme_, BotAvatarColorScheme::light)) Q_EMIT settingsChanged();
}

void BotAvatarBody::resetWhirl() {
    if (changedSetting(whirl_, BotAvatarWhirlSetting())) Q_EMIT settingsChanged();
}

void BotAvatarBody::resetJump() {
    if (changedSetting(jump_, BotAvatarJumpSetting())) Q_EMIT settingsChanged();
}

QString BotAvatarBody::label() const {
    return botAvatarLabel(json::fromRawValue<BotAvatarType>(type_).value_or(BotAvatarType::clover),
                          json::fromRawValue<BotAvatarState>(botState_).value_or(BotAvatarState::default_));
}

QRectF BotAvatarBody::canvasRect() const {
    const double side = BOT_AVATAR_OVERSCAN * size_;
    const QPointF centre = boundingRect().center() - QPointF(0, BOT_AVATAR_RISE * size_);
    return QRectF(centre.x() - side / 2, centre.y() - side / 2, side, side);
}

BotAvatarProps BotAvatarBody::props() const {
    BotAvatarProps p;
    p.type = json::fromRawValue<BotAvatarType>(type_).value_or(BotAvatarType::clover);
    p.face = face_;
    p.state = json::fromRawValue<BotAvatarState>(botState_).value_or(BotAvatarState::default_);
    p.size = size_;
    p.color = color_.color;
    p.ink = ink_.color;
    p.brightness = brightness_;
    p.saturation = saturation_;
    p.speed = speed_;
    p.paused = paused_;
    p.seed = seed_;
    p.shading = json::fromRawValue<BotAvatarShading>(shading_).value_or(BotAvatarShading::plastic);
    p.shadow = shadow_;
    p.highlight = highlight_;
    p.depth = depth_;
    p.light = light_;
    p.rim = rim_;
    p.spread = spread_;
    p.interactive = interactive_;
    p.theme = theme_;
    p.whirl = whirl_.value();
    p.jump = jump_.value();
    p.scale = window_ ? std::min(window_->effectiveDevicePixelRatio(), 2.0) : 1.0;
    p.reduceMotion = reduceMotion_;
    return p;
}

void BotAvatarBody::poke() {
    animator_.click();
}

void BotAvatarBody::advance(double seconds) {
    animator_.advance(seconds);
    repaint();
}

void BotAvatarBody::componentComplete() {
    QQuickItem::componentComplete();
    showOrHide();
}

void BotAvatarBody::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    switch (change) {
    case ItemSceneChange:
        followWindow(value.window);
        break;
    case ItemVisibleHasChanged:
        showOrHide();
        break;
    case ItemDevicePixelRatioHasChanged:
        scheduleApply();
        break;
    default:
        break;
    }
}

void BotAvatarBody::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) {
        Q_EMIT canvasRectChanged();
        repaint();
    }
}

QRectF BotAvatarBody::globalFrame() const {
    return window_ ? mapRectToScene(boundingRect()) : QRectF();
}

std::optional<QPointF> BotAvatarBody::pointerInWindow() const {
    // On X11 the pointer's position is known anywhere on the screen, so the avatar turns towards it
    // even outside our windows.
    if (!window_) return std::nullopt;
    return window_->mapFromGlobal(QPointF(ScreenPointer::thisFrame()));
}

bool BotAvatarBody::shown() const {
    return isComponentComplete() && window_ && window_->isVisible() && isVisible();
}

void BotAvatarBody::followWindow(QQuickWindow* window) {
    disconnect(windowVisibility_);
    window_ = window;
    if (window) windowVisibility_ = connect(window, &QWindow::visibleChanged, this, &BotAvatarBody::showOrHide);
    showOrHide();
}

// A window closed to the tray keeps its items, so hiding stands for the view going away: the avatar
// leaves the clock, and comes back to the same simulation when shown again.
void BotAvatarBody::showOrHide() {
    const bool now = shown();
    if (now == wasShown_) return;
    wasShown_ = now;
    const bool wasRunning = animator_.running();
    if (now) {
        animator_.apply(props());
        repaint();
    } else {
        animator_.stop();
    }
    if (animator_.running() != wasRunning) Q_EMIT runningChanged();
}

// Changes made together in one turn of the event loop (a new seed and a new state) are applied
// together: one reseed, not a cross-fade followed by a reseed.
void BotAvatarBody::scheduleApply() {
    if (applyQueued_) return;
    applyQueued_ = true;
    QMetaObject::invokeMethod(this, &BotAvatarBody::applyNow, Qt::QueuedConnection);
}

void BotAvatarBody::applyNow() {
    applyQueued_ = false;
    if (!wasShown_) return;
    const bool wasRunning = animator_.running();
    animator_.applyIfChanged(props());
    repaint();
    if (animator_.running() != wasRunning) Q_EMIT runningChanged();
}

void BotAvatarBody::updatePolish() {
    const double side = BOT_AVATAR_OVERSCAN * size_;
    const auto& applied = animator_.props();
    if (!applied || !(side > 0) || !std::isfinite(side)) {
        frame_ = QImage();
    } else {
        const int pixels = int(std::ceil(side * applied->scale));
        if (frame_.width() != pixels) frame_ = QImage(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
        frame_.fill(Qt::transparent);
        QPainter painter(&frame_);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        painter.scale(pixels / side, pixels / side);
        animator_.draw(painter, QSizeF(side, side));
    }
    castShadow_ =
        silhouetteShadow(frame_, silhouetteShadowColor_, silhouetteShadowRadius_ * (applied ? applied->scale : 1.0));
    frameChanged_ = true;
}

// The item is marked for its paint node here, with the polish, not in updatePolish(): a change marked
// while the window polishes asks the window for one more frame after this one, which would draw every
// avatar frame twice, the second time with nothing changed.
void BotAvatarBody::repaint() {
    polish();
    update();
}

QSGNode* BotAvatarBody::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    auto* node = static_cast<AvatarNode*>(old);
    if (frame_.isNull() || !window()) {
        delete node;
        return nullptr;
    }
    if (!node) {
        node = new AvatarNode;
        frameChanged_ = true;
    }
    const QRectF canvas = canvasRect();
    if (frameChanged_) {
        node->frame->replace(window()->createTextureFromImage(frame_));
        node->showShadow(castShadow_.image.isNull() ? nullptr : window()->createTextureFromImage(castShadow_.image));
        frameChanged_ = false;
    }
    node->frame->setRect(canvas);
    if (node->shadow) {
        // The picture's pixels are whole blocks of the frame's: it may reach a little past the
        // grown frame on the right and at the bottom.
        const double perPoint = frame_.width() / canvas.width();
        const double margin = castShadow_.margin / perPoint;
        const QSizeF size = QSizeF(castShadow_.image.size()) * (castShadow_.step / perPoint);
        node->shadow->setRect(QRectF(canvas.topLeft() - QPointF(margin, margin) + silhouetteShadowOffset_, size));
    }
    return node;
}

} // namespace kivo

#include "moc_bot_avatar_body.cpp"
