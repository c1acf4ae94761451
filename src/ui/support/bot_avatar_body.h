#pragma once

// The live avatar on screen: a size × size footprint that lays out and takes clicks, and a canvas
// 1.5 times as large, raised by a tenth of the size, that the avatar draws into beyond the footprint
// and that never takes input. The settings carry their public names; BotAvatar.qml wraps this item
// with its accessibility and gestures and reads the desktop's reduce-motion wish.
//
// Each frame is painted on the interface thread in updatePolish() and handed to the scene graph as a
// texture: the mascot renderer's caches are interface-thread-only, so a painted item whose paint()
// runs on the render thread is no option.

#include "render/mascot/bot_avatar_model.h"
#include "render/mascot/silhouette_shadow.h"

#include <QColor>
#include <QImage>
#include <QMetaObject>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace kivo {

class BotAvatarBody : public QQuickItem, private BotAvatarHost {
    Q_OBJECT
    QML_ELEMENT
    // Raw values: "clover" … "puddle"; "default", "working", "sleeping"; "plastic" … "flat".
    Q_PROPERTY(QString type MEMBER type_ NOTIFY typeChanged)
    // `state` is the item's own: the mood is `botState`.
    Q_PROPERTY(QString botState MEMBER botState_ NOTIFY botStateChanged)
    Q_PROPERTY(qreal size READ size WRITE setSize NOTIFY sizeChanged)
    // The optional settings take undefined (or null) for none. face: "eyes" or "mouth"; color and
    // ink: a value of BotColors.parse; seed: a number; theme: "light" or "dark".
    Q_PROPERTY(QVariant face MEMBER face_ NOTIFY settingsChanged)
    Q_PROPERTY(QVariant color MEMBER color_ NOTIFY settingsChanged)
    Q_PROPERTY(QVariant ink MEMBER ink_ NOTIFY settingsChanged)
    Q_PROPERTY(qreal brightness MEMBER brightness_ NOTIFY settingsChanged)
    Q_PROPERTY(qreal saturation MEMBER saturation_ NOTIFY settingsChanged)
    Q_PROPERTY(qreal speed MEMBER speed_ NOTIFY settingsChanged)
    Q_PROPERTY(bool paused MEMBER paused_ NOTIFY settingsChanged)
    Q_PROPERTY(QVariant seed MEMBER seed_ NOTIFY settingsChanged)
    Q_PROPERTY(QString shading MEMBER shading_ NOTIFY settingsChanged)
    Q_PROPERTY(qreal shadow MEMBER shadow_ NOTIFY settingsChanged)
    Q_PROPERTY(qreal highlight MEMBER highlight_ NOTIFY settingsChanged)
    Q_PROPERTY(qreal depth MEMBER depth_ NOTIFY settingsChanged)
    Q_PROPERTY(qreal light MEMBER light_ NOTIFY settingsChanged)
    Q_PROPERTY(qreal rim MEMBER rim_ NOTIFY settingsChanged)
    Q_PROPERTY(qreal spread MEMBER spread_ NOTIFY settingsChanged)
    Q_PROPERTY(bool interactive MEMBER interactive_ NOTIFY settingsChanged)
    Q_PROPERTY(QVariant theme MEMBER theme_ NOTIFY settingsChanged)
    // Objects with any of the fields of the halo band (strength, size, width, length, tilt) and of
    // the jump (height, time, stretch, squash, squashTime, squashEase, clickSquashTime, spin, lean,
    // every, land); a field left out keeps its default, undefined is the default as a whole.
    Q_PROPERTY(QVariant whirl MEMBER whirl_ NOTIFY settingsChanged)
    Q_PROPERTY(QVariant jump MEMBER jump_ NOTIFY settingsChanged)
    // A soft shadow cast by the avatar's moving silhouette, beneath it: the colour with its opacity
    // (transparent for none), the blur radius and the offset in points.
    Q_PROPERTY(QColor silhouetteShadowColor MEMBER silhouetteShadowColor_ NOTIFY silhouetteShadowChanged)
    Q_PROPERTY(qreal silhouetteShadowRadius MEMBER silhouetteShadowRadius_ NOTIFY silhouetteShadowChanged)
    Q_PROPERTY(QPointF silhouetteShadowOffset MEMBER silhouetteShadowOffset_ NOTIFY silhouetteShadowChanged)
    // The environment; BotAvatar.qml binds it to the desktop's wish.
    Q_PROPERTY(bool reduceMotion MEMBER reduceMotion_ NOTIFY settingsChanged)
    Q_PROPERTY(QString label READ label NOTIFY labelChanged)
    // Where the canvas lies in the item's coordinates.
    Q_PROPERTY(QRectF canvasRect READ canvasRect NOTIFY canvasRectChanged)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)

public:
    explicit BotAvatarBody(QQuickItem* parent = nullptr);
    ~BotAvatarBody() override;

    qreal size() const { return size_; }
    void setSize(qreal size);
    QString label() const;
    QRectF canvasRect() const;
    bool running() const { return model_.running(); }

    // The frame last painted, over canvasRect(); the desktop mascot's window is cut to its outline
    // when nothing composites it.
    const QImage& frame() const { return frame_; }
    // What the model was last given; tests read it.
    const BotAvatarModel& model() const { return model_; }
    // The settings as the model takes them, with the window's display scale.
    BotAvatarProps props() const;

    // A click on the avatar (the wrapper's tap): a jump, when interactive and not paused.
    Q_INVOKABLE void poke();
    // Moves a still avatar's pose on by `seconds` of motion, for pictures that must come out the
    // same every time.
    Q_INVOKABLE void advance(double seconds);

Q_SIGNALS:
    void typeChanged();
    void botStateChanged();
    void sizeChanged();
    void settingsChanged();
    void labelChanged();
    void canvasRectChanged();
    void runningChanged();
    void silhouetteShadowChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void updatePolish() override;
    QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData* data) override;

private:
    QRectF globalFrame() const override;
    std::optional<QPointF> pointerInWindow() const override;

    bool shown() const;
    // Paints a new frame in the window's next polish and hands it over in the same frame.
    void repaint();
    void scheduleApply();
    void applyNow();
    void followWindow(QQuickWindow* window);
    void showOrHide();

    QString type_ = QStringLiteral("clover");
    QString botState_ = QStringLiteral("default");
    qreal size_ = 64;
    QVariant face_;
    QVariant color_;
    QVariant ink_;
    qreal brightness_ = 1;
    qreal saturation_ = 1.5;
    qreal speed_ = 1;
    bool paused_ = false;
    QVariant seed_;
    QString shading_ = QStringLiteral("plastic");
    qreal shadow_ = 0.35;
    qreal highlight_ = 1.3;
    qreal depth_ = 0.65;
    qreal light_ = 265;
    qreal rim_ = 0.5;
    qreal spread_ = 1.55;
    bool interactive_ = true;
    QVariant theme_;
    QVariant whirl_;
    QVariant jump_;
    bool reduceMotion_ = false;
    QColor silhouetteShadowColor_ = Qt::transparent;
    qreal silhouetteShadowRadius_ = 0;
    QPointF silhouetteShadowOffset_;

    BotAvatarModel model_;
    bool wasShown_ = false;
    bool applyQueued_ = false;
    QPointer<QQuickWindow> window_;
    QMetaObject::Connection windowVisibility_;
    QImage frame_;                // painted in updatePolish, handed over in updatePaintNode
    SilhouetteShadow castShadow_; // cast from frame_
    bool frameChanged_ = false;
};

} // namespace kivo
