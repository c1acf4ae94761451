#pragma once

// The tests' read-only look at a simulation's inner fields: the events, the counters and the
// smoothed values that the pose only shows mixed together.

#include "render/mascot/bot_avatar_sim.h"

#include <cmath>
#include <numbers>

namespace kivo {

class BotAvatarSimProbe {
public:
    explicit BotAvatarSimProbe(const BotAvatarSim& sim) : sim_(sim) {}

    double t() const { return sim_.t_; }
    Mulberry32 rand() const { return sim_.rand_; }
    double blinkP() const { return sim_.blink_.p; }
    double blinkDuration() const { return sim_.blink_.duration; }
    double blinkAt() const { return sim_.blinkAt_; }
    int wink() const { return sim_.wink_; }
    double dartP() const { return sim_.dart_.p; }
    double dartAt() const { return sim_.dartAt_; }
    double flipP() const { return sim_.flip_.p; }
    double flipDuration() const { return sim_.flip_.duration; }
    bool flipPoked() const { return sim_.flipPoked_; }
    double flipAt() const { return sim_.flipAt_; }
    double nodP() const { return sim_.nod_.p; }
    double nodAt() const { return sim_.nodAt_; }
    double hopPhase() const { return sim_.hopPhase_; }
    int hopCount() const { return sim_.hopCount_; }
    double hopGain() const { return sim_.hopGain_; }
    double laughP() const { return sim_.laughEv_.p; }
    double baseYaw() const { return sim_.baseYaw_; }
    double ptrS() const { return sim_.ptrS_; }
    double yawWander() const { return sim_.yawW_.value; }
    double pitchWander() const { return sim_.pitchW_.value; }
    double rollWander() const { return sim_.rollW_.value; }
    double lookXWander() const { return sim_.lookXW_.value; }
    double lookYWander() const { return sim_.lookYW_.value; }

    // The idle bob at the current time, in full (no sleeping weight).
    double bob() const { return 2 * std::sin(2 * std::numbers::pi * sim_.t_ / 3.4); }

private:
    const BotAvatarSim& sim_;
};

} // namespace kivo
