/*
 * Cleans up an avatar's settings, turns the pointer's place into a look direction and drives the
 * simulation whose pose is painted. apply has to come first: until props are set, tick, click and
 * draw do nothing. It stores the props, rebuilds the drawing configuration, hands seed, state and
 * jump to the simulation, and joins or leaves the clock. Each tick then gives the simulation the
 * pointer and a time step scaled by the speed, and draw paints the resulting pose.
 */
#include "render/mascot/bot_avatar_animator.h"

#include "render/mascot/bot_avatar_form_cache.h"
#include "render/mascot/bot_avatar_frame.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

namespace kivo {
namespace {

// std::clamp hands a NaN straight through; every setting is made finite before it is clamped.
double finiteOr(double value, double fallback) {
    return std::isfinite(value) ? value : fallback;
}

// An infinity falls back to 1 just as a NaN does, not to the end of the range: with 0.4 to 2.5,
// infinity gives 1 while 7 gives 2.5.
double settled(double value, double low, double high) {
    return std::clamp(finiteOr(value, 1), low, high);
}

// Brightness, saturation and seed count a NaN as 0; infinities clamp to their ends.
double zeroIfNaN(double value) {
    return std::isnan(value) ? 0 : value;
}

// At least `low`, a NaN included.
double atLeast(double value, double low) {
    return value >= low ? value : low;
}

double sanitizedSeed(double seed) {
    return std::clamp(zeroIfNaN(seed), 0.0, 1.0);
}

BotColor bodyColor(const BotAvatarProps& p) {
    BotColor color = p.color.value_or(preset(p.type).color);
    // Both at exactly 1 leave the colour untouched. Otherwise the distance from 1 is scaled into a
    // shift: brightness 1.4 gives 0.14, saturation 0.5 gives −0.25.
    if (p.brightness == 1 && p.saturation == 1) return color;
    const double b = std::clamp(zeroIfNaN(p.brightness), 0.0, 2.0);
    const double s = std::clamp(zeroIfNaN(p.saturation), 0.0, 2.0);
    return color.shade((b - 1) * 0.35, (s - 1) * 0.5);
}

} // namespace

BotAvatarPointerInput botAvatarPointerInput(std::optional<QPointF> pointer, const QRectF& frame) {
    // The negated comparison turns away a NaN width as well as zero, ahead of the divisions below.
    if (!pointer || !(frame.width() > 0)) return {};
    const double w = frame.width();
    const double dx = (pointer->x() - frame.center().x()) / w;
    const double dy = (pointer->y() - frame.center().y()) / w;
    const double d = std::hypot(dx, dy);
    BotAvatarPointerInput input;
    // Past one width the strength falls by 1/24 per width down to a floor of 0.45: it is 0.5 at 13
    // widths, 0.45 from 14.2 to 25, then drops straight to 0.
    if (d < 1)
        input.strength = 1;
    else if (d > 25)
        input.strength = 0;
    else
        input.strength = std::max(1 - (d - 1) / 24, 0.45);
    // Within one width the offset itself is used, so the look grows from nothing at the centre;
    // farther out only the direction counts. The two meet at length 1, without a jump.
    input.x = d >= 1 ? dx / d : dx;
    input.y = d >= 1 ? dy / d : dy;
    return input;
}

BotAvatarDrawConfig botAvatarConfig(const BotAvatarProps& p, bool still) {
    BotAvatarDrawConfig cfg(p.type, p.face, bodyColor(p), p.ink);
    cfg.shading = p.shading;
    cfg.shadow = settled(p.shadow, 0, 2);
    cfg.highlight = settled(p.highlight, 0, 2);
    cfg.depth = settled(p.depth, 0.2, 2);
    // A non-finite light would turn the whole matcap into NaN.
    cfg.light = finiteOr(p.light, 1);
    cfg.rim = settled(p.rim, 0, 2);
    cfg.spread = settled(p.spread, 0.4, 2.5);
    cfg.scale = p.scale;
    cfg.whirl =
        BotAvatarWhirl{settled(p.whirl.strength, 0, 2), settled(p.whirl.size, 0.6, 1.6), settled(p.whirl.width, 0.4, 2),
                       settled(p.whirl.length, 0.4, 1.6), settled(p.whirl.tilt, 0.5, 1.8)};
    cfg.still = still;
    return cfg;
}

BotAvatarJumpConfig sanitizedJump(const BotAvatarJumpConfig& jump) {
    BotAvatarJumpConfig out = jump;
    // A NaN becomes the lower limit here, not 1 as in settled.
    out.time = atLeast(jump.time, 0.2);
    out.squashTime = atLeast(jump.squashTime, 0.05);
    out.clickSquashTime = atLeast(jump.clickSquashTime, 0.05);
    out.spin = atLeast(std::round(jump.spin), 0); // std::round takes halves away from zero
    return out;
}

BotAvatarAnimator::BotAvatarAnimator(BotAvatarClock& clock, BotAvatarPointer& pointer)
    : clock_(clock), pointer_(pointer), sim_(QRandomGenerator::global()->generateDouble(), BotAvatarState::default_),
      cfg_(BotAvatarType::clover), render_(std::make_unique<BotAvatarRenderState>()) {}

BotAvatarAnimator::~BotAvatarAnimator() {
    stop();
}

void BotAvatarAnimator::applyIfChanged(const BotAvatarProps& p) {
    if (!props_ || *props_ != p) apply(p);
}

void BotAvatarAnimator::apply(const BotAvatarProps& p) {
    const bool first = !props_;
    const std::optional<BotAvatarProps> prev = props_;
    props_ = p;

    // A NaN speed fails the comparison and so counts as frozen, like zero and negative ones.
    frozen_ = p.paused || !(p.speed > 0);
    restOnly_ = p.reduceMotion;
    cfg_ = botAvatarConfig(p, frozen_ || restOnly_);

    // Seeds are compared as they are used, so a NaN seed counts as the 0 it becomes.
    const bool newSeed = p.seed && (first || !prev->seed || sanitizedSeed(*prev->seed) != sanitizedSeed(*p.seed));
    // A repeated seed only passes the state on, so changing another setting does not reseed.
    // Without a seed the random one from the constructor stays in use.
    if (newSeed)
        sim_.reseed(sanitizedSeed(*p.seed), p.state);
    else
        sim_.setState(p.state, first);
    sim_.setJump(sanitizedJump(p.jump));

    if (!frozen_ && !restOnly_ && p.shading == BotAvatarShading::plastic)
        warmBotAvatarPlastic(p.type, p.scale * p.size, cfg_.depth);

    if (frozen_ || restOnly_) {
        stop();
    } else if (!running_) {
        // running_ mirrors the clock subscription, so repeated applies subscribe only once.
        running_ = true;
        clock_.subscribe(this, [this](double dt) { tick(dt); });
    }
}

void BotAvatarAnimator::stop() {
    if (!running_) return;
    running_ = false;
    clock_.unsubscribe(this);
}

BotAvatarPointerInput BotAvatarAnimator::pointerInput() const {
    if (!props_ || !props_->interactive || !host_) return {};
    const QRectF frame = host_->globalFrame();
    if (!(frame.width() > 0)) return {};
    std::optional<QPointF> pointer = host_->pointerInWindow();
    if (!pointer) pointer = pointer_.location();
    return botAvatarPointerInput(pointer, frame);
}

void BotAvatarAnimator::tick(double dt) {
    if (!props_) return;
    const BotAvatarPointerInput input = pointerInput();
    // Set ahead of the update, so that this step already works with the current pointer.
    sim_.setPointer(input.x, input.y, input.strength);
    // An infinite speed with a zero step would make a NaN time.
    const double step = dt * props_->speed;
    if (step > 0) sim_.update(step);
}

void BotAvatarAnimator::advance(double seconds) {
    sim_.setPointer(0, 0, 0);
    constexpr double step = 1.0 / 60;
    // The half step rounds to the nearest whole number of steps and absorbs the error summed up in
    // t: 0.1 s gives 6 steps.
    for (double t = 0; t + step / 2 < seconds; t += step) sim_.update(step);
}

void BotAvatarAnimator::click() {
    if (props_ && props_->interactive && !props_->paused) sim_.poke();
}

void BotAvatarAnimator::draw(QPainter& painter, QSizeF canvasSize) {
    if (!props_) return;
    const double box = canvasSize.width() / BOT_AVATAR_OVERSCAN;
    // Reduced motion draws the state's fixed rest pose, while an avatar that is merely frozen
    // keeps showing the simulation's pose.
    const BotAvatarPose pose = restOnly_ ? BotAvatarPose::rest(props_->state) : sim_.pose();
    drawBotAvatarFrame(painter, box, pose, cfg_, *render_);
}

} // namespace kivo
