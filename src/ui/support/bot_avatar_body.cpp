#include "ui/support/bot_avatar_body.h"

#include "render/mascot/bot_avatar_clock.h"
#include "render/mascot/bot_avatar_frame.h"
#include "ui/support/bot_colors.h"
#include "ui/support/screen_pointer.h"

#include <QJSValue>
#include <QPainter>
#include <QQuickWindow>
#include <QSGSimpleTextureNode>
#include <QSGTexture>

#include <algorithm>
#include <cmath>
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

template <json::StoredEnum E>
std::optional<E> rawOption(const QVariant& value) {
    if (value.metaType() != QMetaType::fromType<QString>()) return std::nullopt;
    return json::fromRawValue<E>(value.toString());
}

std::optional<BotColor> colorOption(const QVariant& value) {
    if (value.metaType() != QMetaType::fromType<BotColor>()) return std::nullopt;
    return value.value<BotColor>();
}

std::optional<double> numberOption(const QVariant& value) {
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
        return value.toDouble();
    default:
        return std::nullopt;
    }
}

// A JavaScript object reaches a var property as a map, or wrapped as a script value.
QVariantMap fieldsOf(const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<QJSValue>()) return value.value<QJSValue>().toVariant().toMap();
    return value.toMap();
}

void readNumber(const QVariantMap& fields, const char* name, double& into) {
    if (const auto number = numberOption(fields.value(QLatin1String(name)))) into = *number;
}

BotAvatarWhirl whirlOf(const QVariant& value) {
    const QVariantMap fields = fieldsOf(value);
    BotAvatarWhirl whirl = BotAvatarWhirl::off;
    readNumber(fields, "strength", whirl.strength);
    readNumber(fields, "size", whirl.size);
    readNumber(fields, "width", whirl.width);
    readNumber(fields, "length", whirl.length);
    readNumber(fields, "tilt", whirl.tilt);
    return whirl;
}

BotAvatarJumpConfig jumpOf(const QVariant& value) {
    const QVariantMap fields = fieldsOf(value);
    BotAvatarJumpConfig jump = BotAvatarJumpConfig::defaults;
    readNumber(fields, "height", jump.height);
    readNumber(fields, "time", jump.time);
    readNumber(fields, "stretch", jump.stretch);
    readNumber(fields, "squash", jump.squash);
    readNumber(fields, "squashTime", jump.squashTime);
    if (const auto ease = rawOption<BotAvatarSquashEase>(fields.value(QStringLiteral("squashEase"))))
        jump.squashEase = *ease;
    readNumber(fields, "clickSquashTime", jump.clickSquashTime);
    readNumber(fields, "spin", jump.spin);
    readNumber(fields, "lean", jump.lean);
    readNumber(fields, "every", jump.every);
    readNumber(fields, "land", jump.land);
    return jump;
}

} // namespace

BotAvatarBody::BotAvatarBody(QQuickItem* parent) : QQuickItem(parent) {
    setFlag(ItemHasContents);
    setImplicitSize(size_, size_);
    model_.setHost(this);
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
    p.face = rawOption<BotAvatarFace>(face_);
    p.state = json::fromRawValue<BotAvatarState>(botState_).value_or(BotAvatarState::default_);
    p.size = size_;
    p.color = colorOption(color_);
    p.ink = colorOption(ink_);
    p.brightness = brightness_;
    p.saturation = saturation_;
    p.speed = speed_;
    p.paused = paused_;
    p.seed = numberOption(seed_);
    p.shading = json::fromRawValue<BotAvatarShading>(shading_).value_or(BotAvatarShading::plastic);
    p.shadow = shadow_;
    p.highlight = highlight_;
    p.depth = depth_;
    p.light = light_;
    p.rim = rim_;
    p.spread = spread_;
    p.interactive = interactive_;
    // The application always shows its light look, and Qt 6.4 cannot tell the desktop's scheme.
    p.theme = rawOption<BotAvatarColorScheme>(theme_).value_or(BotAvatarColorScheme::light);
    p.whirl = whirlOf(whirl_);
    p.jump = jumpOf(jump_);
    p.scale = window_ ? std::min(window_->effectiveDevicePixelRatio(), 2.0) : 1.0;
    p.reduceMotion = reduceMotion_;
    return p;
}

void BotAvatarBody::poke() {
    model_.click();
}

void BotAvatarBody::advance(double seconds) {
    model_.advance(seconds);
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
    const bool wasRunning = model_.running();
    if (now) {
        model_.apply(props());
        repaint();
    } else {
        model_.stop();
    }
    if (model_.running() != wasRunning) Q_EMIT runningChanged();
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
    const bool wasRunning = model_.running();
    model_.applyIfChanged(props());
    repaint();
    if (model_.running() != wasRunning) Q_EMIT runningChanged();
}

void BotAvatarBody::updatePolish() {
    const double side = BOT_AVATAR_OVERSCAN * size_;
    const auto& applied = model_.props();
    if (!applied || !(side > 0) || !std::isfinite(side)) {
        frame_ = QImage();
    } else {
        const int pixels = int(std::ceil(side * applied->scale));
        if (frame_.width() != pixels) frame_ = QImage(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
        frame_.fill(Qt::transparent);
        QPainter painter(&frame_);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        painter.scale(pixels / side, pixels / side);
        model_.draw(painter, QSizeF(side, side));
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
