#pragma once

// The live side of one avatar view: it turns the view's props into a drawing configuration and a
// pose simulation, ticks on the shared clock while the avatar animates, feeds it the pointer and
// draws each frame. Knows nothing of Qt Quick: the view tells it where it sits through a host, so
// tests drive it with a fake one. Interface thread only.

#include "render/mascot/bot_avatar_clock.h"
#include "render/mascot/bot_avatar_draw_config.h"
#include "render/mascot/bot_avatar_pointer.h"
#include "render/mascot/bot_avatar_props.h"
#include "render/mascot/bot_avatar_render_state.h"
#include "render/mascot/bot_avatar_sim.h"

#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <memory>
#include <optional>

namespace kivo {

// The view's side of its avatar, asked on every tick.
class BotAvatarHost {
public:
    virtual ~BotAvatarHost() = default;
    // The avatar's footprint in its window's coordinates; empty while it has no window.
    virtual QRectF globalFrame() const = 0;
    // The pointer in the same coordinates when the view knows its window, else none (the shared
    // tracker stands in).
    virtual std::optional<QPointF> pointerInWindow() const = 0;
};

// Which way, and how keenly, the avatar looks at the pointer.
struct BotAvatarPointerInput {
    double x = 0;
    double y = 0;
    double strength = 0;

    bool operator==(const BotAvatarPointerInput&) const = default;
};

// The pointer measured from the frame's centre in avatar widths: followed fully within one width,
// less keenly farther out, not at all beyond 25.
BotAvatarPointerInput botAvatarPointerInput(std::optional<QPointF> pointer, const QRectF& frame);

// The settings the drawing and the simulation get: numbers that are not finite become 1 (brightness,
// saturation and seed 0) and are clamped to their ranges.
BotAvatarDrawConfig botAvatarConfig(const BotAvatarProps& props, bool still);
BotAvatarJumpConfig sanitizedJump(const BotAvatarJumpConfig& jump);

class BotAvatarAnimator {
public:
    explicit BotAvatarAnimator(BotAvatarClock& clock = BotAvatarClock::shared(),
                               BotAvatarPointer& pointer = BotAvatarPointer::shared());
    // Unsubscribes: the clock must never call into an animator that is gone.
    ~BotAvatarAnimator();

    BotAvatarAnimator(const BotAvatarAnimator&) = delete;
    BotAvatarAnimator& operator=(const BotAvatarAnimator&) = delete;

    void setHost(const BotAvatarHost* host) { host_ = host; }

    // Takes props and starts ticking unless they are still: when the view is shown, and (through
    // applyIfChanged) whenever its settings change.
    void apply(const BotAvatarProps& props);
    // Equal props change nothing; a hidden avatar's unchanged props do not start it.
    void applyIfChanged(const BotAvatarProps& props);
    // Leaves the clock (the view was removed or hidden); a later apply of the same props resumes.
    void stop();
    // One clock step of `dt` seconds.
    void tick(double dt);
    // Runs the simulation for `seconds` in steps of 1/60 s, whatever the speed and without the
    // pointer: the pose a still picture shows after that much motion.
    void advance(double seconds);
    // A click on the avatar: a jump, unless the avatar is paused or not interactive.
    void click();
    // One frame into a canvas of `canvasSize` points whose top left the painter's transform places.
    void draw(QPainter& painter, QSizeF canvasSize);

    const std::optional<BotAvatarProps>& props() const { return props_; }
    bool running() const { return running_; }
    bool frozen() const { return frozen_; }
    bool restOnly() const { return restOnly_; }
    const BotAvatarDrawConfig& config() const { return cfg_; }
    const BotAvatarSim& sim() const { return sim_; }
    BotAvatarPointerInput pointerInput() const;

private:
    BotAvatarClock& clock_;
    BotAvatarPointer& pointer_;
    const BotAvatarHost* host_ = nullptr;
    BotAvatarSim sim_;
    BotAvatarDrawConfig cfg_;
    std::unique_ptr<BotAvatarRenderState> render_;
    std::optional<BotAvatarProps> props_;
    bool running_ = false;
    bool frozen_ = false;
    bool restOnly_ = false;
};

} // namespace kivo
