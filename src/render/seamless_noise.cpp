/*
 * Computes tileable noise as whole fields from one integer hash. `random` turns a lattice
 * position, a salt and the seed into a number; `fractal` blends such numbers between lattice
 * corners, `cells` uses them as point positions and shades, and `scatter` as coordinates. The two
 * field makers wrap their lattice indices at the edges, so the right edge continues into the left
 * and the bottom into the top. The seed is the only state and is just read, so calls may come in
 * any order.
 */
#include "render/seamless_noise.h"

#include <algorithm>
#include <cmath>

namespace kivo {
namespace {

// A 32-bit integer mixer with good avalanche: every input bit reaches every output bit.
quint32 mix(quint32 x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// The % operator keeps the sign of `i`: with a period of 4, -1 leaves -1 and is moved up to 3.
// `period` must be positive.
int wrapped(int i, int period) {
    const int rest = i % period;
    return rest < 0 ? rest + period : rest;
}

// The slope is 0 at both ends of [0, 1], so the blend shows no crease where two lattice cells
// meet. 0.25 becomes 0.15625, while 0.5 stays 0.5.
float smooth(float t) {
    return t * t * (3 - 2 * t);
}

// Where each pixel's centre falls on a lattice of `cells` across `side` pixels: the cell to its left
// (or above), the next one round the edge, and the smoothed position between the two.
struct LatticeSteps {
    std::vector<int> first;
    std::vector<int> next;
    std::vector<float> weight;
};

// Worked out once per axis, so that the pixel loop only looks numbers up. With 4 pixels and 2
// cells, pixel 0 sits at 0.25: cell 0, next 1, weight 0.15625. Pixel 3 sits at 1.75: cell 1, next
// wrapped to 0, weight 0.84375.
LatticeSteps latticeSteps(int side, int cells) {
    LatticeSteps steps;
    steps.first.resize(size_t(side));
    steps.next.resize(size_t(side));
    steps.weight.resize(size_t(side));
    for (int p = 0; p < side; ++p) {
        const double position = (p + 0.5) * cells / side;
        const int cell = int(position);
        steps.first[size_t(p)] = cell;
        steps.next[size_t(p)] = cell + 1 == cells ? 0 : cell + 1;
        steps.weight[size_t(p)] = smooth(float(position - cell));
    }
    return steps;
}

} // namespace

// `j`, the salt and the seed are mixed first, then `i` is folded in and mixed again, so the two
// coordinates are not interchangeable. The unsigned arithmetic wraps by definition, which lets
// negative inputs through, and dividing by 2^32 keeps the result below 1.
double SeamlessNoise::random(int i, int j, int salt) const {
    const quint32 inner = mix(quint32(j) + quint32(salt) * 0x85ebca77U + seed_);
    return mix(quint32(i) * 0x9e3779b1U ^ inner) * (1.0 / 4294967296.0);
}

NoiseField SeamlessNoise::fractal(int side, int columns, int rows, int octaves, int salt) const {
    NoiseField field{side, std::vector<float>(size_t(side) * size_t(side), 0.0f)};
    float weight = 1;
    float total = 0;
    for (int octave = 0; octave < octaves; ++octave) {
        const int across = columns << octave;
        const int down = rows << octave;
        std::vector<float> lattice(size_t(across) * size_t(down));
        for (int j = 0; j < down; ++j) {
            for (int i = 0; i < across; ++i) {
                // Each octave takes its own salt. Calls whose salts differ by less than their
                // octave count therefore share some lattice numbers.
                lattice[size_t(j) * size_t(across) + size_t(i)] = float(random(i, j, salt + octave));
            }
        }
        const LatticeSteps xs = latticeSteps(side, across);
        const LatticeSteps ys = latticeSteps(side, down);
        for (int y = 0; y < side; ++y) {
            const float* upper = &lattice[size_t(ys.first[size_t(y)]) * size_t(across)];
            const float* lower = &lattice[size_t(ys.next[size_t(y)]) * size_t(across)];
            const float sy = ys.weight[size_t(y)];
            float* out = &field.values[size_t(y) * size_t(side)];
            for (int x = 0; x < side; ++x) {
                const int i0 = xs.first[size_t(x)];
                const int i1 = xs.next[size_t(x)];
                const float sx = xs.weight[size_t(x)];
                const float top = upper[i0] + (upper[i1] - upper[i0]) * sx;
                const float bottom = lower[i0] + (lower[i1] - lower[i0]) * sx;
                out[x] += weight * (top + (bottom - top) * sy);
            }
        }
        total += weight;
        weight *= 0.5f;
    }
    // Divides by the sum of the weights, 1 + 0.5 + 0.25 = 1.75 for three octaves, to return to the
    // range of a single layer. At least one octave is needed, as the sum starts at 0.
    for (float& value : field.values) value /= total;
    return field;
}

CellField SeamlessNoise::cells(int side, int count, int salt) const {
    // Each cell's point, in cell widths from the cell's corner, and its shade.
    const size_t cellCount = size_t(count) * size_t(count);
    std::vector<float> pointX(cellCount);
    std::vector<float> pointY(cellCount);
    std::vector<float> shade(cellCount);
    for (int j = 0; j < count; ++j) {
        for (int i = 0; i < count; ++i) {
            const size_t index = size_t(j) * size_t(count) + size_t(i);
            // Three salts per call: salt 0 uses 1 to 3 and salt 1 uses 4 to 6, so neighbouring
            // salts never share numbers.
            pointX[index] = float(random(i, j, salt * 3 + 1));
            pointY[index] = float(random(i, j, salt * 3 + 2));
            shade[index] = float(random(i, j, salt * 3 + 3));
        }
    }
    const size_t pixels = size_t(side) * size_t(side);
    CellField field{
        {side, std::vector<float>(pixels)}, {side, std::vector<float>(pixels)}, {side, std::vector<float>(pixels)}};
    for (int y = 0; y < side; ++y) {
        const float fy = float((y + 0.5) * count / side);
        const int row = int(fy);
        for (int x = 0; x < side; ++x) {
            const float fx = float((x + 0.5) * count / side);
            const int column = int(fx);
            float nearest = 1e9f;
            float second = 1e9f;
            float nearestShade = 0;
            for (int dj = -1; dj <= 1; ++dj) {
                // A cell beyond an edge is the cell on the far side, with its point in the same place.
                const size_t wrappedRow = size_t(wrapped(row + dj, count)) * size_t(count);
                for (int di = -1; di <= 1; ++di) {
                    const size_t index = wrappedRow + size_t(wrapped(column + di, count));
                    // Measured from the unwrapped column, although the point was looked up by the
                    // wrapped one. In column 0 of 4, the left neighbour has the point of cell 3
                    // but lies at -1 plus its offset, just beyond the edge.
                    const float dx = float(column + di) + pointX[index] - fx;
                    const float dy = float(row + dj) + pointY[index] - fy;
                    const float distance = dx * dx + dy * dy;
                    if (distance < nearest) {
                        // The former nearest point becomes the second before it is replaced.
                        second = nearest;
                        nearest = distance;
                        nearestShade = shade[index];
                    } else if (distance < second) {
                        second = distance;
                    }
                }
            }
            const size_t out = size_t(y) * size_t(side) + size_t(x);
            // The search compares squared distances, so the root is taken just once per kept
            // value.
            field.nearest.values[out] = std::sqrt(nearest);
            field.second.values[out] = std::sqrt(second);
            field.cell.values[out] = nearestShade;
        }
    }
    return field;
}

std::vector<QPointF> SeamlessNoise::scatter(int count, int salt) const {
    std::vector<QPointF> points;
    // A negative count would turn into a huge size here; clamped, it yields an empty list.
    points.reserve(size_t(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        points.emplace_back(random(i, 0, salt), random(i, 1, salt));
    }
    return points;
}

} // namespace kivo
