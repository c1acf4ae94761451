#pragma once

// The plastic look of one layer (an avatar's body, or the parts of the droid and the mech): an
// extruded pillow. Sixteen scaled copies of the outline stacked through the layer's depth are filled
// back to front with conic fills sampled from the matcap, and on top the front face, the layer's baked
// form shaded texel by texel through the matcap, is stretched over the turned volume. Large avatars
// also get a thin lit rim. Interface thread only.

#include "render/mascot/bot_avatar_matcap.h"
#include "render/mascot/plastic_state.h"

#include <QGradient>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <QTransform>
#include <array>

namespace kivo {

// Slice positions through an extruded layer's depth, back face to front face. The vector shadings
// fill all of them; the plastic sides fill sixteen and the cap covers the one nearest the viewer.
inline constexpr int PLASTIC_SLICES = 17;

// The relative size of the slice at depth z (−1 back face … +1 front face): 1 in the middle, `floor`
// at both faces.
double pillowProfile(double z, double floor);

enum class PlasticSideFill { far, rim, near };

struct PlasticSlice {
    int j = 0;    // slice index, 0 at the back face
    double z = 0; // 2j/16 − 1
    PlasticSideFill fill = PlasticSideFill::far;
    QTransform transform; // outline grid to the avatar's frame: scaled by the profile, pushed to depth
};

// The side slices in drawing order, the farthest from the viewer first; the face nearest the viewer
// is the cap's, not a slice's.
std::array<PlasticSlice, PLASTIC_SLICES - 1> plasticSideSlices(const PlasticRig& rig);

// Outline grid to the avatar's frame for the cap: centred, stretched along the depth axis so that it
// covers the turned volume, and turned with the yaw and pitch.
QTransform plasticCapTransform(const PlasticRig& rig);

// Shades every texel of `form` into `pixels` (N × N premultiplied ARGB32 as QImage holds it, rows of
// 4N bytes, 32-bit aligned) through the matcap, darkened by the light factor of its occlusion code; texels without
// surface become transparent.
void shadeTexels(const BotAvatarForm& form, const Matcap& matcap, uchar* pixels, const std::array<float, 256>& factors);

// The colours around a side, at 25 evenly spaced turns clockwise from +x on the y-down grid (the last
// closes the circle): each shows the matcap's colour of the horizontal normal pointing that way,
// tilted towards the viewer by nz, darkened by `darken`.
QGradientStops sideStops(const Matcap& matcap, double nz, double darken);

// Draws the layer whose outline `path` is on the 100-unit grid and whose baked form is cached under
// `key`. With `merged`, runs of side slices sharing a fill are filled as one path. Returns false, having
// drawn nothing, while the form is not baked yet (it is then queued, unless the rig is still: a still
// avatar bakes here) or no texel image can be made; the caller then draws the layer another way. After
// drawing, the painter's transform is the rig's `ctm`; a false return leaves the painter untouched.
bool drawPlasticCap(QPainter& painter, const QPainterPath& path, const QString& key, const PlasticRig& rig,
                    PlasticState& state, const BotColor& base, const BotAvatarMaterial& material, bool merged);

} // namespace kivo
