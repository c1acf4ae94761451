#include "render/mascot/plastic_state.h"

#include <algorithm>
#include <cmath>

namespace kivo {

namespace {

// Small pose changes keep the matcap: a light frame that moved less than this in every component.
constexpr double FRAME_TOLERANCE = 1.0 / 48;

bool within(const std::optional<Vec3>& kept, const Vec3& now) {
    if (!kept) return false;
    for (size_t i = 0; i < 3; ++i) {
        if (!(std::abs(now[i] - (*kept)[i]) < FRAME_TOLERANCE)) return false;
    }
    return true;
}

bool current(const PlasticState& state, const BotAvatarCapFrame& frame, const PlasticRig& rig, const BotColor& base,
             const BotAvatarMaterial& material) {
    return within(state.L, frame.L) && within(state.V, frame.V) && rig.lx == state.lx && rig.ly == state.ly &&
           state.base == base && material == BotAvatarMaterial{state.shadow, state.highlight, state.spread, state.rim};
}

} // namespace

bool advanceMatcap(PlasticState& state, const BotAvatarCapFrame& frame, const PlasticRig& rig, const BotColor& base,
                   const BotAvatarMaterial& material) {
    const bool rebuild = !current(state, frame, rig, base, material);
    if (rebuild) {
        if (state.version > 0) state.mcPrev = state.mcMix;
        buildMatcap(state.mc, base.linear(), frame, material);
        if (state.version == 0) {
            state.mcMix = state.mc;
            state.blendT = 1;
        } else {
            // A change after a calm spell eases in; changes on every draw show at once, so a
            // turning avatar never lags behind its light.
            state.blendFrames = std::clamp(state.sinceBuild, 1, 10);
            state.blendT = 0;
        }
        state.sinceBuild = 0;
        ++state.mixVersion;
        state.L = frame.L;
        state.V = frame.V;
        state.lx = rig.lx;
        state.ly = rig.ly;
        state.base = base;
        state.shadow = material.shadow;
        state.highlight = material.highlight;
        state.spread = material.spread;
        state.rim = material.rim;
        ++state.version;
        state.near.reset();
        state.rimG.reset();
        state.far.reset();
    }

    ++state.sinceBuild;
    if (state.blendT < 1) {
        // Steps of 1/6, 1/7 or 1/10 add up to just below 1; without the snap such a fade would
        // take one draw more than it should, a last step too small to see.
        double t = state.blendT + 1.0 / state.blendFrames;
        if (t > 1 - 1e-9) t = 1;
        state.blendT = t;
        const auto s = float(t < 1 ? t * t * (3 - 2 * t) : 1);
        for (size_t i = 0; i < state.mcMix.size(); ++i)
            state.mcMix[i] = state.mcPrev[i] + (state.mc[i] - state.mcPrev[i]) * s;
        ++state.mixVersion;
    }
    return rebuild;
}

double updateOcclusion(PlasticState& state, double shadow) {
    const double aoK = std::min(shadow * 1.2, 1.3);
    if (aoK != state.aoK) {
        for (size_t i = 0; i < state.aoMul.size(); ++i)
            state.aoMul[i] = float(std::max(1 - aoK * (1 - double(i) / 255), 0.0));
        state.aoK = aoK;
    }
    return aoK;
}

} // namespace kivo
