#pragma once

// A baked outline: the plastic look lights each outline as an inflated pillow, and rather than model
// that volume every frame it reads this grid once baked. Every texel that carries surface holds its
// normal, packed as a bilinear footprint in the 64 × 64 matcap, and an occlusion code. The grid covers
// the 100-unit outline grid with a margin of 3 units on every side, row 0 at the top.

#include <QPainterPath>
#include <cstdint>
#include <memory>
#include <vector>

namespace kivo {

inline constexpr double BOT_AVATAR_PAD = 3;    // outline units of margin on every side
inline constexpr double BOT_AVATAR_SPAN = 106; // 100 + 2 × BOT_AVATAR_PAD; a texel is SPAN/N wide
inline constexpr int MATCAP_M = 64;            // side of the matcap the packed normals index

// Immutable once baked and shared between the cache and every drawer, so it is read without locks.
// The arrays are row-major (y × N + x); texels without surface hold 0 in all four.
struct BotAvatarForm {
    int N = 0;
    std::vector<uint16_t> i00; // matcap column ix + 64 × row iy, each 0…62
    std::vector<uint8_t> wx;   // fraction of the matcap column beyond ix, × 255
    std::vector<uint8_t> wy;   // fraction of the matcap row beyond iy, × 255
    std::vector<uint8_t> ao;   // 0 = no surface; 1…255 = occlusion code
};

using BotAvatarFormPointer = std::shared_ptr<const BotAvatarForm>;

// The form resolution for an avatar this many device pixels wide: 64, 96 or 128.
int botAvatarTier(double devicePx);

// The outline (100-unit grid, y downwards) as N × N coverage bytes, 255 = fully inside, anti-aliased
// along the edge. An image that cannot be made gives the zero mask.
std::vector<uint8_t> rasterizeBotAvatarOutline(const QPainterPath& path, int N);

// Bakes a coverage mask of N × N bytes into a form; `halfDepth` (outline units, finite) caps the
// height of the dome.
BotAvatarFormPointer bakeBotAvatarForm(const std::vector<uint8_t>& mask, int N, double halfDepth);

// Rasterises and bakes: what a form costs from its outline.
BotAvatarFormPointer bakeBotAvatarOutline(const QPainterPath& path, int N, double halfDepth);

// The separable 1-4-6-4-1 blur of an n × n field in place: rows into `scratch`, columns back, edges
// clamped. Both fields hold n × n values.
void blur5(std::vector<float>& field, int n, std::vector<float>& scratch);

// A unit normal's x and y packed as a form texel stores them.
struct PackedNormal {
    uint16_t i00 = 0;
    uint8_t wx = 0;
    uint8_t wy = 0;

    bool operator==(const PackedNormal&) const = default;
};

PackedNormal packMatcapNormal(float nx, float ny);

} // namespace kivo
