#pragma once

// The light of the plastic look. Rather than light every texel of a baked form, the drawing lights
// one 64 × 64 matcap: for every normal of a hemisphere seen along the cap's own z axis, the finished
// colour under the current light, view and material. The form's packed normals then index it, so the
// lighting costs the same at every avatar size. Everything here runs on the interface thread.

#include "render/mascot/bot_avatar_form.h"

#include <QTransform>
#include <array>
#include <memory>

namespace kivo {

using Vec3 = std::array<double, 3>;

// The material numbers of a plastic layer, as the drawing configuration holds them.
struct BotAvatarMaterial {
    double shadow = 0;    // lowers the ambient floor, strengthens occlusion, darkens the back
    double highlight = 0; // the specular highlight, the window reflection and the rim stroke
    double spread = 1;    // broadens the diffuse wrap and blunts the specular exponents; 0.4…2.5
    double rim = 0;       // the environment rim term and the rim stroke

    bool operator==(const BotAvatarMaterial&) const = default;
};

// Where one layer stands in one frame, as the frame drawing builds it.
struct PlasticRig {
    double cy = 1; // cosine and sine of the yaw, the cosine kept away from 0
    double sy = 0;
    double cp = 1; // cosine and sine of the pitch, the cosine kept away from 0
    double sp = 0;
    double facing = 1;    // cos yaw × cos pitch: negative while the back faces the viewer
    double roll = 0;      // radians
    double halfDepth = 0; // half the layer's thickness, outline units
    double cap = 1;       // profile floor: the front and back faces' size relative to the middle
    double lx = 0;        // unit light direction in the avatar's frame, y downwards
    double ly = -1;
    double dev = 0;     // the avatar's width in device pixels
    QTransform ctm;     // the painter's transform for the layer
    bool still = false; // the avatar does not animate
};

// Unit vectors in the cap frame: x and y along the outline grid (y downwards), z out of the face
// towards the viewer, or out of the back while the back faces the viewer.
struct BotAvatarCapFrame {
    Vec3 L{}; // towards the light
    Vec3 V{}; // towards the viewer
    Vec3 H{}; // half vector of L and V
    Vec3 U{}; // the light within the view plane: the bright side of the environment
    Vec3 W{}; // axis of the window light
    Vec3 A{}; // the window's wide axis
    Vec3 B{}; // the window's narrow axis
};

BotAvatarCapFrame capFrame(const PlasticRig& rig);

inline constexpr int MATCAP_FLOATS = MATCAP_M * MATCAP_M * 3;

// Texel (column c, row r) at (r × 64 + c) × 3: red, green and blue, sRGB-encoded on 0…255, not
// rounded. Column c stands for the normal's x = 2c/63 − 1, row r for its y = 2r/63 − 1.
using Matcap = std::array<float, MATCAP_FLOATS>;

// Lights every texel whose normal lies within the apron just outside the unit disc; the corners
// beyond it keep what they held. `baseLinear` is the base colour in linear light.
void buildMatcap(Matcap& matcap, const Vec3& baseLinear, const BotAvatarCapFrame& frame,
                 const BotAvatarMaterial& material);

// The two specular exponents for a spread: a tight lobe capped at 90 and a broad one of at least 2.
struct MatcapExponents {
    int sharp = 0;
    int broad = 0;
};
MatcapExponents matcapExponents(double spread);

// Linear light 0…2.5 to the sRGB-encoded 0…255 scale through a soft shoulder above 0.75.
using ToneLut = std::array<float, 2048>;
const ToneLut& toneLut();
// The entry for a linear-light value: the first at or below 0 and for a value that is not a number,
// the last from 2.5 up.
int toneIndex(double out);

// (k/1024)^e for k = 0…1024. Tables are kept by exponent and all dropped together once more than 16
// are held; the shared pointer keeps a table valid across that. Interface thread only.
using PowLut = std::array<double, 1025>;
std::shared_ptr<const PowLut> powLut(int e);

} // namespace kivo
