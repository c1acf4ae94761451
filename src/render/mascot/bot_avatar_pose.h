#pragma once

// One frame's pose of an avatar: what the simulation hands to the frame drawing. Angles in radians,
// offsets in units of the 100-unit outline grid with y growing downwards.

#include "render/mascot/bot_avatar_types.h"

#include <array>

namespace kivo {

// The moods in the order of a pose's weights `w`.
inline constexpr std::array<BotAvatarState, 3> botAvatarStates{BotAvatarState::default_, BotAvatarState::working,
                                                               BotAvatarState::sleeping};

struct BotAvatarPose {
    double yaw = 0;     // turn about the vertical axis, spins included
    double pitch = 0;   // tilt forward and back
    double roll = 0;    // sideways tilt
    double x = 0;       // always 0: the avatar never leaves its place sideways
    double y = 0;       // bob, rest offset and the lift of jumps and hops (negative is up)
    double sx = 1;      // width scale
    double sy = 1;      // height scale
    double eyeOpen = 1; // always 1; the blinks close the eyes
    double blinkL = 0;  // 0 open to 1 shut
    double blinkR = 0;
    double lookX = 0; // the face features' look offset
    double lookY = 0;
    double breath = 0; // −1 to 1
    double laugh = 0;  // 0 to 1
    double whirl = 0;  // the spin halo's strength, 0 to 1
    double whirlAngle = 0;
    std::array<double, 3> w{1, 0, 0}; // weights of default, working, sleeping

    // The still pose of a mood, drawn instead of the moving one when motion is reduced.
    static BotAvatarPose rest(BotAvatarState state);

    bool operator==(const BotAvatarPose&) const = default;
};

// A mood's index in `botAvatarStates` and in a pose's weights.
constexpr size_t stateIndex(BotAvatarState state) {
    return static_cast<size_t>(state);
}

// The part of a mood's still pose that differs from the neutral pose.
struct BotAvatarRest {
    double pitch = 0;
    double roll = 0;
    double y = 0;
    double lookX = 0;
    double lookY = 0;
};

const BotAvatarRest& botAvatarRest(BotAvatarState state);

} // namespace kivo
