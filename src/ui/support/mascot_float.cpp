#include "ui/support/mascot_float.h"

#include "render/mascot/bot_avatar_clock.h"

#include <QTimer>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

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

double mascotFloatNextRest(double seconds, double halfPeriod, int steps) {
    const int n = std::max(steps, 1);
    const double t = std::max(seconds, 0.0);
    if (mascotFloatDrawnPhase(t, halfPeriod, n) == 0) return t;
    // Off rest, the phase falls below the first step on the way down in this very period.
    const double cycle = std::floor(t / (2 * halfPeriod)) * 2 * halfPeriod;
    double rest = cycle + halfPeriod * (2 - easedInverse(1.0 / n));
    double nudge = 1e-12 * std::max(1.0, rest);
    for (int tries = 0; tries < 64 && (rest <= t || mascotFloatDrawnPhase(rest, halfPeriod, n) != 0); ++tries) {
        rest += nudge;
        nudge *= 2;
    }
    return rest;
}

// The floats of the interface thread: the rhythm each duration keeps while any float of it runs, and
// the one timer that wakes them, at the earliest change any of them waits for, stepping every float
// due by then.
class MascotFloatWakes {
public:
    static MascotFloatWakes& shared() {
        // Never destroyed: floats may leave from their destructors during exit.
        static auto* wakes = new MascotFloatWakes;
        return *wakes;
    }

    // The start of the rhythm of `duration`, set now (rounded down to a fiftieth of the rise, so that
    // floats started together keep it too) by its first float.
    double join(int duration, double now) {
        Rhythm& rhythm = rhythms_[duration];
        if (rhythm.floats++ == 0) {
            const double slot = 0.02 * duration / 1000.0;
            rhythm.start = slot > 0 ? std::floor(now / slot) * slot : now;
        }
        return rhythm.start;
    }

    void leave(int duration) {
        const auto rhythm = rhythms_.find(duration);
        if (rhythm != rhythms_.end() && --rhythm->second.floats == 0) rhythms_.erase(rhythm);
    }

    void wake(MascotFloat* floating, double at) {
        due_[floating] = at;
        arm();
    }

    void cancel(MascotFloat* floating) {
        if (due_.erase(floating) != 0) arm();
    }

private:
    struct Rhythm {
        double start = 0;
        int floats = 0;
    };

    MascotFloatWakes() {
        timer_.setSingleShot(true);
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] { step(); });
    }

    void arm() {
        if (stepping_) return;
        if (due_.empty()) {
            timer_.stop();
            return;
        }
        double first = std::numeric_limits<double>::infinity();
        for (const auto& [floating, at] : due_) first = std::min(first, at);
        // Whole milliseconds, rounded up: a wake a little late is invisible, one too early is wasted.
        const double wait = std::ceil((first - BotAvatarClock::steadySeconds()) * 1000);
        timer_.start(int(std::clamp(wait, 1.0, 1e9)));
    }

    void step() {
        const double now = BotAvatarClock::steadySeconds();
        // The timer keeps whole milliseconds: changes due within the next one are made now, with the
        // phase of their moment, so that floats a hair apart still change on one frame.
        const double soon = now + 0.001;
        std::vector<MascotFloat*> ready;
        for (const auto& [floating, at] : due_) {
            if (at <= soon) ready.push_back(floating);
        }
        stepping_ = true;
        for (MascotFloat* floating : ready) {
            // A float's change may stop or destroy others, which are no longer waiting then.
            const auto waiting = due_.find(floating);
            if (waiting == due_.end() || waiting->second > soon) continue;
            const double at = std::max(now, waiting->second);
            due_.erase(waiting);
            floating->follow(at);
        }
        stepping_ = false;
        arm();
    }

    std::map<int, Rhythm> rhythms_;
    std::map<MascotFloat*, double> due_;
    bool stepping_ = false;
    QTimer timer_;
};

MascotFloat::MascotFloat(QObject* parent) : QObject(parent) {}

MascotFloat::~MascotFloat() {
    leave();
}

void MascotFloat::setRunning(bool running) {
    if (running == running_) return;
    running_ = running;
    if (running) {
        begin();
        follow(BotAvatarClock::steadySeconds());
    } else {
        leave();
        setPhase(0);
    }
    Q_EMIT runningChanged();
}

void MascotFloat::setDuration(int duration) {
    if (duration == duration_) return;
    duration_ = duration;
    // A float at rest (one whose duration was bound after it started running, or one back at the
    // bottom) joins the rhythm of the new duration; a float on its way keeps the one it started with,
    // so nothing jumps.
    if (running_ && phase_ == 0) {
        leave();
        begin();
        follow(BotAvatarClock::steadySeconds());
    }
    Q_EMIT durationChanged();
}

void MascotFloat::setSteps(int steps) {
    if (steps == steps_) return;
    steps_ = steps;
    if (running_) follow(BotAvatarClock::steadySeconds());
    Q_EMIT stepsChanged();
}

void MascotFloat::begin() {
    const double now = BotAvatarClock::steadySeconds();
    joined_ = std::max(duration_, 1);
    half_ = joined_ / 1000.0;
    start_ = MascotFloatWakes::shared().join(joined_, now);
    // A rhythm under way is joined only once it is back at rest: the float starts from rest.
    waiting_ = mascotFloatDrawnPhase(now - start_, half_, steps_) != 0;
}

void MascotFloat::leave() {
    if (joined_ == 0) return;
    MascotFloatWakes::shared().cancel(this);
    MascotFloatWakes::shared().leave(joined_);
    joined_ = 0;
}

void MascotFloat::follow(double at) {
    const double now = at - start_;
    if (waiting_ && mascotFloatDrawnPhase(now, half_, steps_) == 0) waiting_ = false;
    if (waiting_) {
        setPhase(0);
        MascotFloatWakes::shared().wake(this, start_ + mascotFloatNextRest(now, half_, steps_));
        return;
    }
    setPhase(mascotFloatDrawnPhase(now, half_, steps_));
    const double next = mascotFloatNextChange(now, half_, steps_);
    if (std::isfinite(next)) {
        MascotFloatWakes::shared().wake(this, start_ + next);
    } else {
        MascotFloatWakes::shared().cancel(this);
    }
}

void MascotFloat::setPhase(double phase) {
    if (phase == phase_) return;
    phase_ = phase;
    Q_EMIT phaseChanged();
}

} // namespace kivo

#include "moc_mascot_float.cpp"
