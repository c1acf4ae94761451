#include "render/mascot/bot_avatar_dome.h"

#include "render/mascot/bot_avatar_form.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

namespace kivo {

namespace {

struct Level {
    int n = 0;                 // side in cells
    std::vector<uint8_t> mask; // 1 = inside
    std::vector<float> phi;
};

// The mask at full, half and quarter resolution: a coarse cell is inside when its block of texels
// is at least half covered on average.
std::vector<Level> levels(const std::vector<uint8_t>& coverage, int N) {
    std::vector<Level> list;
    int n = N;
    int s = 1;
    for (;;) {
        Level level{n, std::vector<uint8_t>(size_t(n) * size_t(n)), std::vector<float>(size_t(n) * size_t(n), 0.f)};
        const uint32_t threshold = 128u * uint32_t(s * s);
        for (int Y = 0; Y < n; ++Y) {
            for (int X = 0; X < n; ++X) {
                uint32_t sum = 0;
                for (int j = 0; j < s; ++j) {
                    const uint8_t* row = coverage.data() + size_t(Y * s + j) * size_t(N) + size_t(X * s);
                    for (int i = 0; i < s; ++i) sum += row[i];
                }
                level.mask[size_t(Y * n + X)] = sum >= threshold ? 1 : 0;
            }
        }
        list.push_back(std::move(level));
        if (s == 4) break;
        s *= 2;
        n /= 2;
        // An odd side cannot be halved into whole blocks; a side of 0 has nothing to solve.
        if (n == 0 || n % 2 != 0) break;
    }
    return list;
}

// Starts the masked cells of a level from the next coarser level's solution.
void prolong(Level& fine, const Level& coarse) {
    const int n = fine.n;
    const int nc = coarse.n;
    const float last = float(nc - 1);
    for (int y = 0; y < n; ++y) {
        const float fy = std::clamp((float(y) + 0.5f) * 0.5f - 0.5f, 0.f, last);
        const int y0 = int(fy);
        const int y1 = std::min(y0 + 1, nc - 1);
        const float ty = fy - float(y0);
        for (int x = 0; x < n; ++x) {
            const size_t i = size_t(y * n + x);
            if (!fine.mask[i]) continue;
            const float fx = std::clamp((float(x) + 0.5f) * 0.5f - 0.5f, 0.f, last);
            const int x0 = int(fx);
            const int x1 = std::min(x0 + 1, nc - 1);
            const float tx = fx - float(x0);
            const float* c = coarse.phi.data();
            const float top = c[y0 * nc + x0] + (c[y0 * nc + x1] - c[y0 * nc + x0]) * tx;
            const float bottom = c[y1 * nc + x0] + (c[y1 * nc + x1] - c[y1 * nc + x0]) * tx;
            fine.phi[i] = top + (bottom - top) * ty;
        }
    }
}

// Sweeps in place, top to bottom and left to right, over the masked cells off the border: each cell
// takes the average of its four neighbours plus the source term (Gauss–Seidel), or with `relaxed`
// moves `omega` of the way there.
template <bool relaxed>
void sweep(std::vector<float>& phi, int n, const std::vector<int32_t>& cells, float hh, float omega = 1.f) {
    float* p = phi.data();
    for (const int32_t i : cells) {
        const float target = (p[i - 1] + p[i + 1] + p[i - n] + p[i + n] + hh) / 4.f;
        if constexpr (relaxed) {
            p[i] += omega * (target - p[i]);
        } else {
            p[i] = target;
        }
    }
}

} // namespace

std::vector<float> botAvatarDome(const std::vector<uint8_t>& mask, int N) {
    assert(N >= 0 && mask.size() == size_t(N) * size_t(N));
    if (N == 0) return {};
    std::vector<Level> list = levels(mask, N);
    const float px = float(BOT_AVATAR_SPAN) / float(N);
    // Most of the sweeps run at quarter and half resolution, where they are cheap and carry the
    // solution across the whole outline; the full resolution only refines it.
    constexpr int overRelaxed[] = {16, 30, 100};

    for (int l = int(list.size()) - 1; l >= 0; --l) {
        Level& level = list[size_t(l)];
        const int n = level.n;
        if (l + 1 < int(list.size())) prolong(level, list[size_t(l) + 1]);

        std::vector<int32_t> cells;
        for (int y = 1; y < n - 1; ++y) {
            for (int x = 1; x < n - 1; ++x) {
                if (level.mask[size_t(y * n + x)]) cells.push_back(y * n + x);
            }
        }
        if (cells.empty()) continue;

        const float h = px * float(1 << l);
        const float hh = h * h;
        const float omega = std::min(2.f / (1.f + float(std::sin(std::numbers::pi / double(n)))) - 0.05f, 1.9f);
        for (int i = 0; i < 4; ++i) sweep<false>(level.phi, n, cells, hh);
        for (int i = 0; i < overRelaxed[l]; ++i) sweep<true>(level.phi, n, cells, hh, omega);
        for (int i = 0; i < 8; ++i) sweep<false>(level.phi, n, cells, hh);
    }
    return std::move(list.front().phi);
}

} // namespace kivo
