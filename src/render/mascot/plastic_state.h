#pragma once

// What a plastic layer keeps between frames, so that work is redone only when its inputs change: the
// matcap and its cross-fade, the occlusion light factors, the shaded texel image and the three side
// fills. One per layer of an avatar; interface thread only.

#include "render/mascot/area_coverage.h"
#include "render/mascot/bot_avatar_form.h"
#include "render/mascot/bot_avatar_matcap.h"
#include "render/mascot/bot_color.h"

#include <QBrush>
#include <QGradient>
#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>
#include <array>
#include <limits>
#include <optional>

namespace kivo {

struct PlasticState {
    static constexpr double none = std::numeric_limits<double>::quiet_NaN();

    // Created empty: the NaNs and empty optionals never compare equal, so the first draw builds.
    int N = 0;             // side of the texel image
    Matcap mc{};           // the matcap of the last build
    std::optional<Vec3> L; // the light frame of the last build
    std::optional<Vec3> V;
    double lx = none; // the light direction of the last build
    double ly = none;
    std::optional<BotColor> base; // the base colour of the last build
    double shadow = none;         // the material of the last build
    double highlight = none;
    double spread = none;
    double rim = none;
    int version = 0;                // matcap builds so far
    Matcap mcPrev{};                // what was shown when the last build happened: where the fade starts
    Matcap mcMix{};                 // what is shown: the cross-fade's result
    int mixVersion = 0;             // counts changes of mcMix
    double blendT = 1;              // progress of the cross-fade
    int blendFrames = 1;            // draws the current cross-fade lasts
    int sinceBuild = 0;             // draws since the last build
    int imgVersion = -1;            // the mixVersion the image was shaded from
    double imgAoK = none;           // the occlusion strength it was shaded with
    BotAvatarFormPointer imgForm;   // the form it was shaded from, compared by identity
    double aoK = -1;                // the occlusion strength aoMul was made for
    std::array<float, 256> aoMul{}; // light factor per occlusion code
    QImage texels;                  // N × N, shaded in place
    QImage image;                   // the texels as the cap's fill shows them
    std::optional<QBrush> near;     // the side fills, from the newest matcap
    std::optional<QBrush> rimG;
    std::optional<QBrush> far;
    std::array<QGradientStops, 3> sideStops; // the colours of far, rim and near, for merged runs
    QImage sideLayer;                        // device pixels: the merged runs' cover, then the colours
    QImage capLayer;                         // device pixels: the cap's cover over the merged runs
    AreaCoverage grid;                       // scratch for rasterising the runs and the cap
    QString rimKey;                          // the layer whose boundary rimOutline holds
    QPainterPath rimOutline;                 // the outline's boundary alone, for the rim stroke
    QList<QPolygonF> rimStroke;              // the rim stroke's outline along it, flattened
};

// Rebuilds the matcap when the light frame has moved by 1/48 or more in a component of L or V, or
// the light, the base colour or the material changed at all, then advances the cross-fade by one
// draw. Returns whether it rebuilt.
bool advanceMatcap(PlasticState& state, const BotAvatarCapFrame& frame, const PlasticRig& rig, const BotColor& base,
                   const BotAvatarMaterial& material);

// The occlusion strength for a shadow, with the light factors remade when it changed.
double updateOcclusion(PlasticState& state, double shadow);

} // namespace kivo
