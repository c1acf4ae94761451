/*
 * Moves an avatar's pose forward in small time steps, from timers, springs and one random
 * generator. update() advances the clock, fades the mood weights, lets the wanders and the pointer
 * drift, then runs the event steps, which write into one EventOutput, and puts the pose together
 * from all of it. The jump step assigns its results, the hop step adds to them and the laugh step
 * reads the floor both leave, so that order must stay. Calls between steps change targets, weights
 * and timers, and the rest of the pose follows at the next update(). The same seed, calls and step
 * lengths replay the same motion.
 */
#include "render/mascot/bot_avatar_sim.h"

#include "render/mascot/bot_avatar_easing.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace kivo {

namespace {

using std::numbers::pi;

// Seconds a cross-fade into each mood takes; waking up always takes 0.8 s instead.
constexpr std::array<double, 3> switchTo{0.5, 0.45, 1.4};
constexpr double wakeUpSeconds = 0.8;

// amp bounds a target on either side of zero, holdMin and holdMax give the seconds it is kept, and
// rate sets how quickly the value closes in on it. The angles are in radians, the looks in grid
// units.
struct WanderRow {
    double amp;
    double holdMin;
    double holdMax;
    double rate;
};

// Per mood: yaw, pitch, roll, lookX, lookY. Idle looks about freely; working keeps its head still
// and its eyes on the work; sleeping barely drifts.
constexpr std::array<std::array<WanderRow, 5>, 3> wanderTable{{
    {{{36 * degrees, 1.1, 2.6, 3.0},
      {10 * degrees, 1.1, 2.6, 2.6},
      {5 * degrees, 1.6, 3.2, 2.0},
      {3.6, 0.5, 2.0, 14.0},
      {2.4, 0.5, 2.0, 14.0}}},
    {{{16 * degrees, 0.9, 1.8, 4.0},
      {3 * degrees, 1.2, 2.4, 3.0},
      {0, 1.0, 2.0, 3.0},
      {2.0, 0.5, 1.2, 12.0},
      {1.0, 0.5, 1.2, 12.0}}},
    {{{7 * degrees, 3.0, 6.0, 0.7},
      {3 * degrees, 3.0, 6.0, 0.7},
      {2 * degrees, 3.0, 6.0, 0.6},
      {0, 2.0, 4.0, 2.0},
      {0, 2.0, 4.0, 2.0}}},
}};

// The bump of a squash around take-off and landing: 1 at distance 0, nearly gone at 0.25.
double squashBump(double distance) {
    // 0.11 is the distance at which the bump has dropped to 1/e, about 0.37.
    const double d = distance / 0.11;
    return std::exp(-d * d);
}

// Eases 0 to 1 with level ends, for f within 0 to 1: 0.25 gives about 0.16 and 0.5 gives 0.5.
double smooth(double f) {
    return f * f * (3 - 2 * f);
}

// The 1.2 is the crouch of 0.2 × time, the same lead jumpStep takes off, plus the flight itself.
// The landing pause and the squash follow, then 0.05 s to spare so that the squash ends before the
// event does.
double automaticJumpSeconds(const BotAvatarJumpConfig& jump) {
    return jump.squashTime + 1.2 * jump.time + std::max(jump.land, 0.0) + 0.05;
}

} // namespace

// Picks a new target when the hold has run out, then moves the value towards it. A renewal takes
// two draws, target first, even where amp is 0; changing that would shift every later random
// number.
void BotAvatarSim::Wander::update(double t, double dt, Mulberry32& rand) {
    if (next <= t) {
        target = amp * (2 * rand.next() - 1);
        next = t + holdMin + (holdMax - holdMin) * rand.next();
    }
    // The damping of 1.8k lies just below the critical 2k, so the value overshoots by a trace.
    // Velocity is stepped first and the new one moves the value, which keeps the spring stable at
    // the short steps update() allows.
    if (spring) {
        const double k = 1.6 * rate;
        vel += dt * (k * k * (target - value) - 1.8 * k * vel);
        value += dt * vel;
    } else {
        // The exponential makes the approach independent of the frame rate: two half steps towards
        // a fixed target end where one whole step does.
        value += (target - value) * (1 - std::exp(-rate * dt));
    }
}

// p is the fraction played. The step that reaches 1 resets it to −1 and returns false, so the
// caller writes nothing and the output keeps its neutral values for that frame.
bool BotAvatarSim::Event::advance(double dt) {
    p += dt / duration;
    if (p >= 1) {
        p = -1;
        return false;
    }
    return true;
}

// The seed counts in millionths: 0 gives the generator 1, and 0.5 gives 500001. Passing through
// int64_t lets a negative seed wrap, which a direct conversion from double to uint32_t does not
// define.
BotAvatarSim::BotAvatarSim(double seed, BotAvatarState state)
    : rand_(static_cast<uint32_t>(static_cast<int64_t>(std::floor(seed * 1'000'000)) + 1)) {
    flip_ = Event{-1, automaticJumpSeconds(jump_)};
    for (Wander* wander : {&yawW_, &pitchW_, &rollW_}) wander->spring = true;
    loadWanders(BotAvatarState::default_);
    // Every later number depends on the order of these draws.
    t_ = 10 * rand_.next();
    hopPhase_ = rand_.next();
    breathPhase_ = rand_.next();
    blinkAt_ = t_ + 1 + 3 * rand_.next();
    flipAt_ = nextJumpTime(t_, 1);
    nodAt_ = t_ + 3 + 4 * rand_.next();
    dartAt_ = t_ + 1 + 2 * rand_.next();
    laughAt_ = t_ + 0.6 + 1.5 * rand_.next();
    // Comes last because it schedules from t_ and draws again; starting in the default mood
    // replaces the jump time drawn above.
    setState(state, true);
}

double BotAvatarSim::nextJumpTime(double from, double factor) {
    // Infinity is never reached by the clock, so automatic jumps stay off, and no random number is
    // used up. Otherwise the wait is 0.625 to 1.375 times the interval: 5 to 11 s for an interval
    // of 8.
    if (jump_.every <= 0) return std::numeric_limits<double>::infinity();
    return from + factor * jump_.every * (0.625 + 0.75 * rand_.next());
}

void BotAvatarSim::loadWanders(BotAvatarState state) {
    const auto& rows = wanderTable[stateIndex(state)];
    // Must list the wanders in the column order of the table.
    Wander* wanders[] = {&yawW_, &pitchW_, &rollW_, &lookXW_, &lookYW_};
    for (size_t i = 0; i < rows.size(); ++i) {
        wanders[i]->amp = rows[i].amp;
        wanders[i]->holdMin = rows[i].holdMin;
        wanders[i]->holdMax = rows[i].holdMax;
        wanders[i]->rate = rows[i].rate;
        // A new target on the next step; value and velocity carry over, so the angles drift into the
        // new mood's character instead of snapping.
        wanders[i]->next = 0;
    }
}

// Asking for the current mood again changes nothing, so it restarts neither the fade nor the
// timers. With `immediate` the new mood has full weight at once.
void BotAvatarSim::setState(BotAvatarState state, bool immediate) {
    if (state == state_ && !immediate) return;
    const BotAvatarState old = state_;
    state_ = state;
    if (immediate) {
        pose_.w = {0, 0, 0};
        pose_.w[stateIndex(state)] = 1;
        tr_ = 1;
    } else {
        // A change during another cross-fade starts from the weights reached so far.
        wFrom_ = pose_.w;
        tr_ = 0;
        trDuration_ = old == BotAvatarState::sleeping ? wakeUpSeconds : switchTo[stateIndex(state)];
        trSoft_ = old == BotAvatarState::sleeping || state == BotAvatarState::sleeping;
    }
    loadWanders(state);
    switch (state) {
    case BotAvatarState::default_:
        // The factor 0.6 brings the first jump after a return to idle sooner than the usual
        // interval.
        flipAt_ = nextJumpTime(t_, 0.6);
        break;
    case BotAvatarState::working:
        // Work begins with a hop from the ground, and counting from 0 makes the third hop the
        // first big one.
        hopPhase_ = 0;
        hopCount_ = 0;
        laughAt_ = t_ + 0.5 + 1.2 * rand_.next();
        break;
    case BotAvatarState::sleeping:
        nodAt_ = t_ + 2.5 + 4 * rand_.next();
        break;
    }
}

void BotAvatarSim::reseed(double seed, BotAvatarState state) {
    // A fresh simulation holds exactly the restarted history: the copied fields as drawn, and the
    // double blink, wink, dart offset, click, hop counters, jelly, pointer and base turn at rest.
    const BotAvatarJumpConfig kept = jump_;
    *this = BotAvatarSim(seed, state);
    jump_ = kept;
    // The constructor scheduled the jump with the default interval. Another interval needs a new
    // draw; with the default one the sequence stays that of a fresh simulation.
    if (kept.every != BotAvatarJumpConfig::defaults.every) flipAt_ = nextJumpTime(t_, 1);
}

// Sets targets only; update() eases towards them. A strength of 0 lets the avatar go back to
// wandering.
void BotAvatarSim::setPointer(double x, double y, double strength) {
    ptrTargetX_ = std::clamp(x, -1.2, 1.2);
    ptrTargetY_ = std::clamp(y, -1.2, 1.2);
    ptrTargetS_ = std::clamp(strength, 0.0, 1.0);
}

void BotAvatarSim::setJump(const BotAvatarJumpConfig& config) {
    const double previousEvery = jump_.every;
    jump_ = config;
    // Other settings leave the schedule and the random sequence alone.
    if (config.every != previousEvery) flipAt_ = nextJumpTime(t_, 1);
}

void BotAvatarSim::poke() {
    // A poke is ignored during the first 60 % of a jump; later it starts the jump over from the
    // beginning.
    if (flip_.running() && flip_.p < 0.6) return;
    startJump(true);
}

void BotAvatarSim::startJump(bool poked) {
    flipPoked_ = poked;
    // A poked jump crouches and lands with the same squash time, hence the factor 2.
    flip_.duration =
        poked ? 2 * jump_.clickSquashTime + jump_.time + std::max(jump_.land, 0.0) + 0.05 : automaticJumpSeconds(jump_);
    flipSide_ = rand_.next() < 0.5 ? -1 : 1;
    flip_.p = 0;
    flipAt_ = nextJumpTime(t_, poked ? 1.1 : 1);
}

void BotAvatarSim::blinkStep(double dt, double wD, double wW, EventOutput& out) {
    // Blinks need the waking moods to hold more than half the weight. One that falls due in sleep
    // stays due and plays once waking has passed that point.
    if (blinkAt_ <= t_ && !blink_.running() && wD + wW > 0.5) {
        blink_.p = 0;
        bool firstOfTwo = false;
        if (!blinkAgain_) {
            blinkAgain_ = rand_.next() < 0.22;
            firstOfTwo = blinkAgain_;
        } else {
            blinkAgain_ = false;
        }
        wink_ = 0;
        blink_.duration = 0.17;
        // Only an idle avatar winks, and never on the first blink of a double blink.
        if (!firstOfTwo && state_ == BotAvatarState::default_ && rand_.next() < 0.14) {
            wink_ = rand_.next() < 0.5 ? -1 : 1;
            blink_.duration = 0.34;
        }
        // The second of a double blink starts 0.28 s after the first began, 0.11 s after that
        // one's 0.17 s are over. Otherwise the next comes in 2.2 to 4.8 s.
        blinkAt_ = blinkAgain_ ? t_ + 0.28 : t_ + 2.2 + 2.6 * rand_.next();
    }
    if (blink_.running() && blink_.advance(dt)) out.closure = std::sin(pi * blink_.p);
}

void BotAvatarSim::dartStep(double dt, double wD, double wW, EventOutput& out) {
    if (dartAt_ <= t_ && !dart_.running() && wD + wW > 0.5) {
        dartX_ = 4 * (2 * rand_.next() - 1);
        dartY_ = 2 * (2 * rand_.next() - 1);
        dart_.duration = 0.25 + 0.45 * rand_.next();
        dartAt_ = t_ + 1.2 + 2.6 * rand_.next();
        dart_.p = 0;
    }
    if (dart_.running() && dart_.advance(dt)) {
        const double p = dart_.p;
        // Rises over the first 15 %, holds, and falls over the last 20 %: at p = 0.9 half the
        // offset is left. The waking weights below fade a glance out as the avatar falls asleep.
        const double envelope = p < 0.15 ? p / 0.15 : p > 0.8 ? (1 - p) / 0.2 : 1;
        out.dx = dartX_ * envelope * (wD + wW);
        out.dy = dartY_ * envelope * (wD + wW);
    }
}

void BotAvatarSim::jumpStep(double dt, EventOutput& out) {
    if (state_ == BotAvatarState::default_ && flipAt_ <= t_ && !flip_.running()) startJump(false);
    if (!flip_.running() || !flip_.advance(dt)) return;

    const BotAvatarJumpConfig& j = jump_;
    const double lead = flipPoked_ ? j.clickSquashTime : 0.2 * j.time; // the crouch before take-off
    // Flight time is the unit. With a time of 1 s an automatic jump has a lead of 0.2 s, so 0.1 s
    // in gives u = −0.1, still crouching, and 0.7 s in gives 0.5, the top.
    const double u = (flip_.p * flip_.duration - lead) / j.time;       // <0 crouching, 0…1 in the air
    const double a = std::clamp(u, 0.0, 1.0);
    const double s = std::sin(pi * a);
    const double c = BotAvatarEasing::cubic(a);
    const double squashLength = flipPoked_ ? j.clickSquashTime : j.squashTime;

    double q = 0;
    if (u < 0) {
        // k runs from 0 to 1 through the crouch. Both forms reach 1 at take-off, where the bump
        // below also starts at 1, so the squash passes into the flight without a step.
        const double k = std::max(j.time * u / lead + 1, 0.0);
        q = flipPoked_ ? smooth(k) : squashBump(std::min(std::abs(k - 1), std::abs(k - 2)));
    } else {
        const double v = j.time * (u - 1) - j.land; // time since touching down, after the pause
        if (v <= 0) {
            if (u < 0.2) q = squashBump(std::min(std::abs(u), std::abs(u - 1)));
        } else {
            const double x = v / squashLength;
            if (x > 0 && x < 1) {
                // Fades the last 15 % of the squash to zero, whatever the chosen easing does
                // there.
                const double f = x <= 0.85 ? 1 : 1 - (x - 0.85) / 0.15;
                q = BotAvatarEasing::squash(j.squashEase, x) * smooth(f);
            }
        }
    }

    out.spin = j.spin * 2 * pi * c;
    out.lift = -j.height * s;
    // With squash at 1, a full q gives 1.16 wide and 0.82 high; with stretch at 1, the top of the
    // flight gives 0.94 and 1.09.
    out.widthFactor = 1 + 0.16 * j.squash * q - 0.06 * j.stretch * s;
    out.heightFactor = 1 - 0.18 * j.squash * q + 0.09 * j.stretch * s;
    out.roll = s * j.lean * flipSide_ * degrees;
    if (j.spin > 0) {
        out.halo = std::max(BotAvatarEasing::halo(a), 0.0);
        out.haloAngle = (1.5 * a + 0.9 * c) * 2 * pi;
        out.laughFloor = std::max(s, 0.0);
    }
}

void BotAvatarSim::hopStep(double dt, double wW, EventOutput& out) {
    const bool working = state_ == BotAvatarState::working;
    // Outside work the gain keeps its last value, so a hop under way can finish.
    if (working) hopGain_ = wW; // hops fade in with the cross-fade
    if (hopGain_ <= 0.02 || !(working || hopPhase_ > 0)) return;

    hopPhase_ += dt / 0.68;
    if (hopPhase_ >= 1) {
        if (working) {
            // Subtracting 1 keeps the remainder, so the beat of 0.68 s does not drift with the
            // frame length.
            hopPhase_ -= 1;
            hopCount_ += 1;
        } else if (hopPhase_ >= 1.22) {
            // The last landing has played out: hopping stops until work starts again.
            hopPhase_ = 0;
            hopGain_ = 0;
        }
    }
    const double g = hopGain_;
    const double h = hopPhase_;
    const double a = std::min(h, 1.0);
    const double s = std::sin(pi * a);
    // The landing of one hop is the take-off of the next, so the bump peaks at both ends and joins
    // up.
    const double q = squashBump(std::min(std::abs(h), std::abs(h - 1)));
    const bool big = hopCount_ % 3 == 2;
    if (big) {
        const double c = BotAvatarEasing::cubic(a);
        out.spin += g * c * 2 * pi;
        out.laughFloor = std::max(g * s, out.laughFloor);
        const double halo = g * BotAvatarEasing::halo(a);
        // The stronger halo wins and brings its own angle.
        if (out.halo < halo) {
            out.halo = halo;
            out.haloAngle = (1.5 * a + 0.9 * c) * 2 * pi;
        }
    }
    out.lift -= g * s * (big ? 26 : 18);
    out.widthFactor += g * (0.16 * q - 0.06 * s);
    out.heightFactor += g * (0.09 * s - 0.18 * q);
    out.roll += g * s * 6 * degrees * (hopCount_ % 2 == 1 ? -1 : 1);
}

void BotAvatarSim::laughStep(double dt, EventOutput& out) {
    if (state_ == BotAvatarState::working && laughAt_ <= t_ && !laughEv_.running()) {
        laughEv_.p = 0;
        laughEv_.duration = 0.6 + 0.5 * rand_.next();
        // Counted from this laugh's start. The shortest wait of 1.6 s exceeds the longest laugh of
        // 1.1 s, so laughs never overlap.
        laughAt_ = t_ + 1.6 + 2.2 * rand_.next();
    }
    out.laughTarget = out.laughFloor;
    if (laughEv_.running() && laughEv_.advance(dt)) {
        const double p = laughEv_.p;
        const double envelope = p < 0.18 ? p / 0.18 : p > 0.78 ? (1 - p) / 0.22 : 1;
        out.laughTarget = std::max(envelope, out.laughFloor);
    }
}

void BotAvatarSim::nodStep(double dt, double wS, EventOutput& out) {
    if (state_ == BotAvatarState::sleeping && nodAt_ <= t_ && !nod_.running()) {
        nod_.p = 0;
        nodAt_ = t_ + 4 + 4 * rand_.next();
    }
    if (nod_.running() && nod_.advance(dt)) {
        const double p = nod_.p;
        // The head sinks during the first 72 % and comes back up faster in the rest, on top of the
        // sleeping rest pitch.
        const double e = p < 0.72 ? BotAvatarEasing::cubic(p / 0.72) : 1 - BotAvatarEasing::cubic((p - 0.72) / 0.28);
        out.nodPitch = -13 * degrees * wS * e;
    }
}

// dt is in seconds. The cap of 0.05 means that after a stall the motion resumes where it was
// instead of leaping, and the springs stay stable.
void BotAvatarSim::update(double dt) {
    // 1. The clock.
    dt = std::min(dt, 0.05);
    t_ += dt;

    // 2. Cross-fade.
    if (tr_ < 1) {
        tr_ = std::min(tr_ + dt / trDuration_, 1.0);
        const double e = trSoft_ ? 0.5 - 0.5 * std::cos(pi * tr_) : BotAvatarEasing::cubic(tr_);
        for (size_t k = 0; k < 3; ++k) {
            const double target = stateIndex(state_) == k ? 1 : 0;
            // Start and target weights both add up to 1, so the mix does too; the blended rest
            // values rely on it.
            pose_.w[k] = wFrom_[k] + e * (target - wFrom_[k]);
        }
    }

    // 3. Blended rest values.
    const double wD = pose_.w[0];
    const double wW = pose_.w[1];
    const double wS = pose_.w[2];
    const BotAvatarRest& restD = botAvatarRest(BotAvatarState::default_);
    const BotAvatarRest& restW = botAvatarRest(BotAvatarState::working);
    const BotAvatarRest& restS = botAvatarRest(BotAvatarState::sleeping);
    const auto blended = [&](double BotAvatarRest::*field) {
        return wD * restD.*field + wW * restW.*field + wS * restS.*field;
    };

    // 4. Wanders, in this order: each draws from the one generator.
    yawW_.update(t_, dt, rand_);
    pitchW_.update(t_, dt, rand_);
    rollW_.update(t_, dt, rand_);
    lookXW_.update(t_, dt, rand_);
    lookYW_.update(t_, dt, rand_);

    // 5. Pointer following; the more the avatar follows the pointer, the less it wanders.
    ptrS_ += (1 - std::exp(-8 * dt)) * (ptrTargetS_ - ptrS_);
    const double pointerPull = 1 - std::exp(-14 * dt);
    ptrX_ += pointerPull * (ptrTargetX_ - ptrX_);
    ptrY_ += pointerPull * (ptrTargetY_ - ptrY_);
    // At full strength a quarter of the wandering remains.
    const double m = 1 - 0.75 * ptrS_;

    // 6. Base turn.
    baseYaw_ += (1 - std::exp(-5 * dt)) * (ptrS_ * ptrX_ * 22 * degrees + m * yawW_.value - baseYaw_);

    // 7. Events.
    EventOutput events;
    blinkStep(dt, wD, wW, events);
    dartStep(dt, wD, wW, events);
    jumpStep(dt, events);
    hopStep(dt, wW, events);
    laughStep(dt, events);
    nodStep(dt, wS, events);

    // 8. Breathing, slower in sleep.
    breathPhase_ += dt / (3.6 + 1.2 * wS);
    // Adding up a phase, not scaling the clock, lets the period stretch from 3.6 to 4.8 s without
    // a jump in the breath.
    const double breath = std::sin(2 * pi * breathPhase_);

    // 9. Turn and jelly: a fast turn sets the body wobbling.
    pose_.yaw = baseYaw_ + events.spin;
    double turnSpeed = 0;
    if (dt > 0) {
        // Takes the turn the short way round: a difference of 350° counts as −10°. Only the base
        // turn is compared, so spins do not set off the wobble.
        const double delta = std::fmod(std::fmod(baseYaw_ - prevYaw_ + pi, 2 * pi) + 2 * pi, 2 * pi) - pi;
        turnSpeed = std::min(0.055 * std::abs(delta) / dt, 0.22);
    }
    prevYaw_ = baseYaw_;
    // A spring with far less damping than the wanders', 0.45 of critical, so it swings a few times
    // before it rests.
    jellyV_ += dt * ((turnSpeed - jelly_) * 256 - 14.4 * jellyV_);
    jelly_ += dt * jellyV_;
    // 0.6 × 0.28 is 0.168, so the upper limit joins without a step.
    const double jellyFactor = jelly_ < 0.28 ? 0.6 * std::max(jelly_, -0.08) : 0.168;

    // 10. The pose.
    pose_.pitch = blended(&BotAvatarRest::pitch) + m * pitchW_.value - 12 * degrees * ptrS_ * ptrY_ + events.nodPitch;
    pose_.roll = blended(&BotAvatarRest::roll) + m * rollW_.value + events.roll;
    pose_.x = 0;
    pose_.y = 2 * std::sin(2 * pi * t_ / 3.4) * (1 - wS) + blended(&BotAvatarRest::y) + events.lift;
    pose_.sx = (events.widthFactor + (0.008 + 0.014 * wS) * breath) * (1 + jellyFactor);
    pose_.sy = (events.heightFactor + (0.012 + 0.02 * wS) * breath) * (1 - 0.55 * jellyFactor);
    pose_.eyeOpen = 1;
    // A wink of −1 keeps the right eye open, 1 the left, and 0 shuts both.
    pose_.blinkR = wink_ == -1 ? 0 : events.closure;
    pose_.blinkL = wink_ == 1 ? 0 : events.closure;
    pose_.lookY = 3 * ptrS_ * ptrY_ + blended(&BotAvatarRest::lookY) + m * lookYW_.value + events.dy;
    pose_.lookX = 4.5 * ptrS_ * ptrX_ + blended(&BotAvatarRest::lookX) + m * lookXW_.value + events.dx;
    pose_.breath = breath;
    // The laugh eases towards its target across frames, while the halo is taken over directly.
    pose_.laugh += (1 - std::exp(-30 * dt)) * (events.laughTarget - pose_.laugh);
    pose_.whirl = events.halo;
    pose_.whirlAngle = events.haloAngle;
}

} // namespace kivo
