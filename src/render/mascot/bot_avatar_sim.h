#pragma once

// The pose simulation of one animated avatar: slowly wandering angles whose character follows the
// mood, a cross-fade between moods, pointer following, breathing, a jelly wobble on fast turns and the
// timed events (blinks, eye darts, jumps, hops, laughs, nods). It is deterministic: two simulations
// made with the same seed and fed the same inputs give the same poses, so an avatar's motion can be
// replayed. No drawing and no timer here; the avatar's animator steps it and the frame drawing reads `pose`.
// Used on one thread only.

#include "render/mascot/bot_avatar_pose.h"
#include "render/mascot/bot_avatar_types.h"
#include "render/mascot/mulberry32.h"

#include <array>

namespace kivo {

class BotAvatarSim {
public:
    // `seed` lies in 0…1 (the avatar's animator clamps it and counts a NaN as 0): converting a value far
    // outside, or a NaN, to an integer is undefined.
    BotAvatarSim(double seed, BotAvatarState state);

    const BotAvatarPose& pose() const { return pose_; }
    BotAvatarState state() const { return state_; }

    // Changes the mood, cross-fading unless `immediate`. Asking for the current mood again without
    // `immediate` changes nothing.
    void setState(BotAvatarState state, bool immediate = false);

    // Starts the random history afresh from `seed`, as a new simulation would, but keeps the jump
    // settings.
    void reseed(double seed, BotAvatarState state);

    // The pointer's direction from the avatar (each clamped to −1.2…1.2) and how strongly to follow it
    // (clamped to 0…1).
    void setPointer(double x, double y, double strength);

    // Advances by `dt` seconds (positive; capped at 0.05 so a stalled frame never throws the springs).
    void update(double dt);

    // The jump settings, trusted as sanitised by the avatar's animator. A new `every` reschedules the next
    // automatic jump; a jump under way keeps its length.
    void setJump(const BotAvatarJumpConfig& config);
    const BotAvatarJumpConfig& jumpConfig() const { return jump_; }

    // A click on the avatar: a jump of its own, unless a jump is still in its first 60 percent.
    void poke();

private:
    friend class BotAvatarSimProbe; // the tests' read-only view of the fields below

    // One slowly changing quantity: it picks a new target now and then and moves toward it, through
    // a damped spring (the head's angles) or exponentially (the eyes).
    struct Wander {
        double value = 0;
        double vel = 0;
        double target = 0;
        double next = 0; // time of the next new target
        double amp = 0;
        double holdMin = 0;
        double holdMax = 0;
        double rate = 0;
        bool spring = false;

        void update(double t, double dt, Mulberry32& rand);
    };

    // A timed event: progress 0…1 while it runs, −1 when idle.
    struct Event {
        double p = -1;
        double duration = 0;

        bool running() const { return p >= 0; }
        // Moves on by the step; false (and idle again) once it has run its length.
        bool advance(double dt);
    };

    // What the events add to one step's pose.
    struct EventOutput {
        double closure = 0; // of the blinking eyes
        double dx = 0;
        double dy = 0;
        double spin = 0;
        double lift = 0;
        double widthFactor = 1;
        double heightFactor = 1;
        double roll = 0;
        double halo = 0;
        double haloAngle = 0;
        double laughFloor = 0;
        double laughTarget = 0;
        double nodPitch = 0;
    };

    double nextJumpTime(double from, double factor);
    void loadWanders(BotAvatarState state);
    void startJump(bool poked);
    void blinkStep(double dt, double wD, double wW, EventOutput& out);
    void dartStep(double dt, double wD, double wW, EventOutput& out);
    void jumpStep(double dt, EventOutput& out);
    void hopStep(double dt, double wW, EventOutput& out);
    void laughStep(double dt, EventOutput& out);
    void nodStep(double dt, double wS, EventOutput& out);

    BotAvatarPose pose_;
    BotAvatarState state_ = BotAvatarState::default_;
    Mulberry32 rand_;
    double t_ = 0;
    std::array<double, 3> wFrom_{1, 0, 0};
    double tr_ = 1;
    double trDuration_ = 0.5;
    bool trSoft_ = false;
    Wander yawW_;
    Wander pitchW_;
    Wander rollW_;
    Wander lookXW_;
    Wander lookYW_;
    Event blink_{-1, 0.17};
    double blinkAt_ = 0;
    bool blinkAgain_ = false;
    int wink_ = 0; // −1 keeps the right eye open, +1 the left
    Event dart_{-1, 0.12};
    double dartAt_ = 0;
    double dartX_ = 0;
    double dartY_ = 0;
    Event flip_;
    bool flipPoked_ = false;
    BotAvatarJumpConfig jump_;
    double flipAt_ = 0;
    double flipSide_ = 1;
    Event nod_{-1, 1.7};
    double nodAt_ = 0;
    double hopPhase_ = 0;
    int hopCount_ = 0;
    double hopGain_ = 0;
    Event laughEv_{-1, 0.8};
    double laughAt_ = 0;
    double prevYaw_ = 0;
    double jelly_ = 0;
    double jellyV_ = 0;
    double breathPhase_ = 0;
    double ptrX_ = 0;
    double ptrY_ = 0;
    double ptrS_ = 0;
    double ptrTargetX_ = 0;
    double ptrTargetY_ = 0;
    double ptrTargetS_ = 0;
    double baseYaw_ = 0;
};

} // namespace kivo
