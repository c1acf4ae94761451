#pragma once

// Exact squared Euclidean distances on a square grid of texel centres, by the lower envelope of
// parabolas run over every column and then over every row: linear in the texel count, so a form
// baked at twice the resolution costs four times as much here, not more.

#include <cstdint>
#include <vector>

namespace kivo {

// Stands for "no seed in reach": large enough that no real distance on the grid comes near it, small
// enough that adding a squared texel distance to it stays exact.
inline constexpr double distanceInfinity = 1e12;

// `cost` holds n × n values, row-major: 0 at the seed texels and `distanceInfinity` elsewhere. On
// return every value is the squared distance to the nearest seed. With `nearest` given, it receives
// for every texel the index (row × n + column) of that seed; where no seed exists its value is
// meaningless.
void squaredDistanceTransform(std::vector<double>& cost, int n, std::vector<int32_t>* nearest = nullptr);

} // namespace kivo
