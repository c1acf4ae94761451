#include "render/mascot/bot_avatar_pose.h"

namespace kivo {

const BotAvatarRest& botAvatarRest(BotAvatarState state) {
    // Working leans in a little over the work; sleeping hangs its head, tilts it and sinks a bit,
    // its eyes lowered.
    static constexpr std::array<BotAvatarRest, 3> table{
        BotAvatarRest{},
        BotAvatarRest{.pitch = 5 * degrees},
        BotAvatarRest{.pitch = -16 * degrees, .roll = 6 * degrees, .y = 3, .lookY = 1},
    };
    return table[stateIndex(state)];
}

BotAvatarPose BotAvatarPose::rest(BotAvatarState state) {
    const BotAvatarRest& values = botAvatarRest(state);
    BotAvatarPose pose;
    pose.pitch = values.pitch;
    pose.roll = values.roll;
    pose.y = values.y;
    pose.lookX = values.lookX;
    pose.lookY = values.lookY;
    pose.w = {0, 0, 0};
    pose.w[stateIndex(state)] = 1;
    return pose;
}

} // namespace kivo
