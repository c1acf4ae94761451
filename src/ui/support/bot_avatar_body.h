#pragma once

// The live avatar on screen: a size × size footprint that lays out and takes clicks, and a canvas
// 1.5 times as large, raised by a tenth of the size, that the avatar draws into beyond the footprint
// and that never takes input. The settings carry their public names; BotAvatar.qml wraps this item
// with its accessibility and gestures and reads the desktop's reduce-motion wish.
//
// Each frame is painted on the interface thread in updatePolish() and handed to the scene graph as a
// texture: the mascot renderer's caches are interface-thread-only, so a painted item whose paint()
// runs on the render thread is no option.

#include "render/mascot/bot_avatar_animator.h"
#include "render/mascot/silhouette_shadow.h"
#include "ui/support/bot_avatar_settings.h"
#include "ui/support/bot_colors.h"

#include <QColor>
#include <QImage>
#include <QMetaObject>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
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
    // The optional settings are none until set, and again once given undefined. face: "eyes" or
    // "mouth" (another text is none); color and ink: a value of BotColors.parse (an invalid one is
    // none); seed: a number; theme: "light" or "dark" (another text is light).
    Q_PROPERTY(QString face READ face WRITE setFace RESET resetFace NOTIFY settingsChanged)
    Q_PROPERTY(kivo::BotColorValue color MEMBER color_ RESET resetColor NOTIFY settingsChanged)
    Q_PROPERTY(kivo::BotColorValue ink MEMBER ink_ RESET resetInk NOTIFY settingsChanged)
    Q_PROPERTY(qreal brightness MEMBER brightness_ NOTIFY settingsChanged)
    Q_PROPERTY(qreal saturation MEMBER saturation_ NOTIFY settingsChanged)
    Q_PROPERTY(qreal speed MEMBER speed_ NOTIFY settingsChanged)
    Q_PROPERTY(bool paused MEMBER paused_ NOTIFY settingsChanged)
    Q_PROPERTY(double seed READ seed WRITE setSeed RESET resetSeed NOTIFY settingsChanged)
    Q_PROPERTY(QString shading MEMBER shading_ NOTIFY settingsChanged)
    Q_PROPERTY(qreal shadow MEMBER shadow_ NOTIFY settingsChanged)
    Q_PROPERTY(qreal highlight MEMBER highlight_ NOTIFY settingsChanged)
    Q_PROPERTY(qreal depth MEMBER depth_ NOTIFY settingsChanged)
    Q_PROPERTY(qreal light MEMBER light_ NOTIFY settingsChanged)
    Q_PROPERTY(qreal rim MEMBER rim_ NOTIFY settingsChanged)
    Q_PROPERTY(qreal spread MEMBER spread_ NOTIFY settingsChanged)
    Q_PROPERTY(bool interactive MEMBER interactive_ NOTIFY settingsChanged)
    Q_PROPERTY(QString theme READ theme WRITE setTheme RESET resetTheme NOTIFY settingsChanged)
    // The halo band and the jump, set a field at a time (`whirl.strength: 1`); a field left alone
    // keeps its default, undefined is the default as a whole.
    Q_PROPERTY(kivo::BotAvatarWhirlSetting whirl MEMBER whirl_ RESET resetWhirl NOTIFY settingsChanged)
    Q_PROPERTY(kivo::BotAvatarJumpSetting jump MEMBER jump_ RESET resetJump NOTIFY settingsChanged)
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
    // The raw value, empty for none.
    QString face() const;
    void setFace(const QString& face);
    void resetFace();
    void resetColor();
    void resetInk();
    // The seed given, NaN for none.
    double seed() const;
    void setSeed(double seed);
    void resetSeed();
    QString theme() const;
    void setTheme(const QString& theme);
    void resetTheme();
    void resetWhirl();
    void resetJump();
    QString label() const;
    QRectF canvasRect() const;
    bool running() const { return animator_.running(); }

    // The frame last painted, over canvasRect(); the desktop mascot's window is cut to its outline
    // when nothing composites it.
    const QImage& frame() const { return frame_; }
    // What the animator was last given; tests read it.
    const BotAvatarAnimator& animator() const { return animator_; }
    // The settings as the animator takes them, with the window's display scale.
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
    std::optional<BotAvatarFace> face_;
    BotColorValue color_;
    BotColorValue ink_;
    qreal brightness_ = 1;
    qreal saturation_ = 1.5;
    qreal speed_ = 1;
    bool paused_ = false;
    std::optional<double> seed_;
    QString shading_ = QStringLiteral("plastic");
    qreal shadow_ = 0.35;
    qreal highlight_ = 1.3;
    qreal depth_ = 0.65;
    qreal light_ = 265;
    qreal rim_ = 0.5;
    qreal spread_ = 1.55;
    bool interactive_ = true;
    // The application always shows its light look, and Qt 6.4 cannot tell the desktop's scheme.
    BotAvatarColorScheme theme_ = BotAvatarColorScheme::light;
    BotAvatarWhirlSetting whirl_;
    BotAvatarJumpSetting jump_;
    bool reduceMotion_ = false;
    QColor silhouetteShadowColor_ = Qt::transparent;
    qreal silhouetteShadowRadius_ = 0;
    QPointF silhouetteShadowOffset_;

    BotAvatarAnimator animator_;
    bool wasShown_ = false;
    bool applyQueued_ = false;
    QPointer<QQuickWindow> window_;
    QMetaObject::Connection windowVisibility_;
    QImage frame_;                // painted in updatePolish, handed over in updatePaintNode
    SilhouetteShadow castShadow_; // cast from frame_
    bool frameChanged_ = false;
};

} // namespace kivo
