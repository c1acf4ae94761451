#include "ui/support/mascot_float.h"

#include "render/mascot/bot_avatar_clock.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kivo {
namespace {

// Quadratic ease in and out over 0…1, the float's curve each way.
double eased(double u) {
    return u < 0.5 ? 2 * u * u : 1 - 2 * (1 - u) * (1 - u);
}

double easedInverse(double p) {
    return p <= 0.5 ? std::sqrt(p / 2) : 1 - std::sqrt((1 - p) / 2);
}

// The step a phase is drawn at: rounded down, the top held as the last step, since the phase touches 1
// only for an instant at the turn.
int topStep(double phase, int steps) {
    return std::min(int(std::floor(phase * steps)), steps - 1);
}

} // namespace

double mascotFloatPhase(double seconds, double halfPeriod) {
    if (!(halfPeriod > 0) || !(seconds > 0)) return 0;
    const double u = std::fmod(seconds, 2 * halfPeriod) / halfPeriod; // 0…1 rising, 1…2 sinking
    return eased(u < 1 ? u : 2 - u);
}

double mascotFloatDrawnPhase(double seconds, double halfPeriod, int steps) {
    const int n = std::max(steps, 1);
    return topStep(mascotFloatPhase(seconds, halfPeriod), n) / double(n);
}

double mascotFloatNextChange(double seconds, double halfPeriod, int steps) {
    const int n = std::max(steps, 1);
    if (!(halfPeriod > 0) || n == 1) return std::numeric_limits<double>::infinity();
    const double t = std::max(seconds, 0.0);
    const double cycle = std::floor(t / (2 * halfPeriod)) * 2 * halfPeriod;
    const bool rising = t - cycle < halfPeriod;
    const int k = topStep(mascotFloatPhase(t, halfPeriod), n);
    double next = 0;
    if (rising && k < n - 1) // the phase reaches the next step
        next = cycle + halfPeriod * easedInverse(double(k + 1) / n);
    else if (k > 0) // over the top, then down: the phase falls below this step
        next = cycle + halfPeriod * (2 - easedInverse(double(k) / n));
    else // at rest until the next rise reaches the first step
        next = cycle + halfPeriod * (2 + easedInverse(1.0 / n));
    // The inverse is exact up to rounding, which may land a hair before the change: step on until
    // the drawn phase really differs.
    const double drawn = mascotFloatDrawnPhase(t, halfPeriod, n);
    double nudge = 1e-12 * std::max(1.0, next);
    for (int tries = 0; tries < 64 && (next <= t || mascotFloatDrawnPhase(next, halfPeriod, n) == drawn); ++tries) {
        next += nudge;
        nudge *= 2;
    }
    return next;
}

MascotFloat::MascotFloat(QObject* parent) : QObject(parent) {
    wake_.setSingleShot(true);
    wake_.setTimerType(Qt::PreciseTimer);
    connect(&wake_, &QTimer::timeout, this, &MascotFloat::follow);
}

void MascotFloat::setRunning(bool running) {
    if (running == running_) return;
    running_ = running;
    if (running) {
        begin();
        follow();
    } else {
        wake_.stop();
        setPhase(0);
    }
    Q_EMIT runningChanged();
}

void MascotFloat::setDuration(int duration) {
    if (duration == duration_) return;
    duration_ = duration;
    // A float at rest (one whose duration was bound after it started running, or one back at the
    // bottom) starts over with the new duration; a float on its way keeps the one it started with, so
    // nothing jumps.
    if (running_ && phase_ == 0) {
        begin();
        follow();
    }
    Q_EMIT durationChanged();
}

void MascotFloat::setSteps(int steps) {
    if (steps == steps_) return;
    steps_ = steps;
    if (running_) follow();
    Q_EMIT stepsChanged();
}

void MascotFloat::begin() {
    // Starts are rounded down to slots of a fiftieth of the rise on the monotonic clock, so that
    // floats started in the same slot (the mascots a page shows when it loads) step on the same frames.
    // Rounding moves the start by less than that fiftieth, where the phase is still under a thousandth,
    // below the first step of any grid a mascot is drawn on: the float starts from rest when it starts.
    const double now = BotAvatarClock::steadySeconds();
    half_ = duration_ / 1000.0;
    const double slot = 0.02 * half_;
    start_ = slot > 0 ? std::floor(now / slot) * slot : now;
}

void MascotFloat::follow() {
    const double now = BotAvatarClock::steadySeconds() - start_;
    setPhase(mascotFloatDrawnPhase(now, half_, steps_));
    const double next = mascotFloatNextChange(now, half_, steps_);
    if (!std::isfinite(next)) {
        wake_.stop();
        return;
    }
    // Whole milliseconds, rounded up: a wake a little late is invisible, one too early is wasted.
    wake_.start(int(std::clamp(std::ceil((next - now) * 1000), 1.0, 1e9)));
}

void MascotFloat::setPhase(double phase) {
    if (phase == phase_) return;
    phase_ = phase;
    Q_EMIT phaseChanged();
}

} // namespace kivo

#include "moc_mascot_float.cpp"
