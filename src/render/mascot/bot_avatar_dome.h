#pragma once

// The shape of the inflated pillow: φ solving −∇²φ = 1 inside the outline and 0 outside. Its square
// root rises like a half-ellipsoid over a disc and follows any outline's own bulges and dips, which
// a distance field alone cannot do without creases along the medial axis.

#include <cstdint>
#include <vector>

namespace kivo {

// φ in squared outline units over the N × N texels of a coverage mask (row-major, 255 = fully
// inside), solved coarse to fine on the mask's half and quarter resolutions. Texels outside the mask
// and along the grid's border hold 0.
std::vector<float> botAvatarDome(const std::vector<uint8_t>& mask, int N);

} // namespace kivo
