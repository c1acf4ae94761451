#include "ui/support/mascot_float.h"

#include <QElapsedTimer>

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

// Seconds on the clock every float of the process keeps its rhythm by.
double sharedSeconds() {
    static const QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return double(clock.nsecsElapsed()) / 1e9;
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
        join();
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
    if (running_) {
        join();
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

void MascotFloat::join() {
    const double now = sharedSeconds();
    const double cycle = 2 * halfPeriod();
    if (!(cycle > 0)) {
        start_ = now;
        return;
    }
    start_ = std::floor(now / cycle) * cycle;
    // A rise that began moments ago (a fiftieth of its time: the phase is under a thousandth there,
    // below the first step of any grid a mascot is drawn on) is still at rest: the float joins it.
    constexpr double joinable = 0.02;
    if (now - start_ > joinable * halfPeriod()) start_ += cycle;
}

void MascotFloat::follow() {
    const double now = sharedSeconds() - start_;
    setPhase(mascotFloatDrawnPhase(now, halfPeriod(), steps_));
    const double next = mascotFloatNextChange(now, halfPeriod(), steps_);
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
