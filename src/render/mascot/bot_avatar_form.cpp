#include "render/mascot/bot_avatar_form.h"

#include "render/mascot/bot_avatar_dome.h"
#include "render/mascot/squared_distance_transform.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstring>
#include <span>

namespace kivo {

namespace {

// The eight horizon directions, y downwards as in the texel rows, and their lengths.
constexpr std::array<int, 8> DX{1, 1, 0, -1, -1, -1, 0, 1};
constexpr std::array<int, 8> DY{0, 1, 1, 1, 0, -1, -1, -1};
constexpr std::array<float, 8> DL{1, 1.4142135f, 1, 1.4142135f, 1, 1.4142135f, 1, 1.4142135f};

// How far, in texels, the horizon search looks: about the same share of the outline at every tier.
std::span<const int> occlusionRadii(int N) {
    static constexpr int small[] = {1, 2, 3, 5, 8};
    static constexpr int medium[] = {1, 2, 4, 7, 11};
    static constexpr int large[] = {1, 2, 4, 7, 11, 15};
    if (N <= 64) return small;
    if (N <= 96) return medium;
    return large;
}

// Surface reaches 3 texels (9 squared) past the inside, so the drawing's anti-aliased clip never
// shows an empty fringe.
constexpr double bleed2 = 9;

uint8_t weight(float f, int i) {
    const float w = std::min(f - float(i), 1.f) * 255.f;
    return w <= 0.f ? 0 : uint8_t(std::lround(w));
}

// Everything the per-texel step reads.
struct Fields {
    int N;
    float px;
    std::span<const float> sd; // signed distance to the outline, outline units, positive inside
    std::span<const float> height;
};

// Normal and occlusion of an inside texel, written into the form at its own index.
void shade(const Fields& f, int sx, int sy, BotAvatarForm& form) {
    const int N = f.N;
    const auto at = [N](int x, int y) { return size_t(y) * size_t(N) + size_t(x); };
    const size_t src = at(sx, sy);
    const int xl = std::max(sx - 1, 0);
    const int xr = std::min(sx + 1, N - 1);
    const int yu = std::max(sy - 1, 0);
    const int yd = std::min(sy + 1, N - 1);

    // The divisor stays 2 px at the grid's edge too: a clamped neighbour only flattens the slope.
    const float gx = -(f.height[at(xr, sy)] - f.height[at(xl, sy)]) / (2.f * f.px);
    const float gy = -(f.height[at(sx, yd)] - f.height[at(sx, yu)]) / (2.f * f.px);
    const float gl = std::sqrt(gx * gx + gy * gy + 1.f);
    float nx = gx / gl;
    float ny = gy / gl;
    float nz = 1.f / gl;

    // Along the rim the normal leans outwards, up to 70 % of the way to horizontal at the edge, so
    // the pillow's side catches the light like a rounded seam rather than a cliff.
    const float sdSource = f.sd[src];
    const float e = std::max(sdSource, 0.f);
    if (sdSource < 2.f) {
        const float t = 0.7f * (1.f - 0.5f * e);
        float dx = f.sd[at(xr, sy)] - f.sd[at(xl, sy)];
        float dy = f.sd[at(sx, yd)] - f.sd[at(sx, yu)];
        float dl = std::sqrt(dx * dx + dy * dy);
        if (dl == 0.f) dl = 1.f;
        dx /= dl;
        dy /= dl;
        nx += t * (-dx - nx);
        ny += t * (-dy - ny);
        nz += t * (0.f - nz);
        float nl = std::sqrt(nx * nx + ny * ny + nz * nz);
        if (nl == 0.f) nl = 1.f;
        nx /= nl;
        ny /= nl;
    }

    // Occlusion: the sines of the horizon angles in eight directions, the steepest rise within reach.
    const float h0 = f.height[src];
    float occ = 0.f;
    for (size_t k = 0; k < 8; ++k) {
        float mk = 0.f;
        for (const int r : occlusionRadii(N)) {
            const int qx = std::clamp(sx + DX[k] * r, 0, N - 1);
            const int qy = std::clamp(sy + DY[k] * r, 0, N - 1);
            mk = std::max(mk, (f.height[at(qx, qy)] - h0) / (DL[k] * f.px * float(r)));
        }
        occ += mk / std::sqrt(mk * mk + 1.f);
    }
    const float edge = 1.f - std::min(e / 3.f, 1.f);
    const float lin = (1.f - 0.2f * edge * edge) * std::pow(1.f - 0.9f * occ / 8.f, 1.5f);
    const long code = std::lround(std::pow(lin, 0.45454544f) * 255.f);
    form.ao[src] = uint8_t(std::clamp(code, 1L, 255L));

    const PackedNormal packed = packMatcapNormal(nx, ny);
    form.i00[src] = packed.i00;
    form.wx[src] = packed.wx;
    form.wy[src] = packed.wy;
}

} // namespace

int botAvatarTier(double devicePx) {
    if (devicePx <= 100) return 64;
    if (devicePx <= 224) return 96;
    return 128;
}

std::vector<uint8_t> rasterizeBotAvatarOutline(const QPainterPath& path, int N) {
    std::vector<uint8_t> mask(size_t(std::max(N, 0)) * size_t(std::max(N, 0)), 0);
    if (N <= 0) return mask;
    QImage image(N, N, QImage::Format_Grayscale8);
    if (image.isNull()) return mask;
    image.fill(0);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // Qt's image rows already run downwards like the outline grid: no flip.
        painter.scale(double(N) / BOT_AVATAR_SPAN, double(N) / BOT_AVATAR_SPAN);
        painter.translate(BOT_AVATAR_PAD, BOT_AVATAR_PAD);
        QPainterPath filled = path;
        filled.setFillRule(Qt::WindingFill);
        painter.fillPath(filled, Qt::white);
    }
    for (int y = 0; y < N; ++y) {
        std::memcpy(mask.data() + size_t(y) * size_t(N), image.constBits() + size_t(y) * size_t(image.bytesPerLine()),
                    size_t(N));
    }
    return mask;
}

BotAvatarFormPointer bakeBotAvatarOutline(const QPainterPath& path, int N, double halfDepth) {
    return bakeBotAvatarForm(rasterizeBotAvatarOutline(path, N), N, halfDepth);
}

void blur5(std::vector<float>& field, int n, std::vector<float>& scratch) {
    if (n <= 0) return;
    assert(field.size() == size_t(n) * size_t(n) && scratch.size() == field.size());
    const auto c = [n](int i) { return std::clamp(i, 0, n - 1); };
    for (int y = 0; y < n; ++y) {
        const float* a = field.data() + size_t(y) * size_t(n);
        float* out = scratch.data() + size_t(y) * size_t(n);
        for (int x = 0; x < n; ++x) {
            out[x] = (a[c(x - 2)] + 4.f * a[c(x - 1)] + 6.f * a[x] + 4.f * a[c(x + 1)] + a[c(x + 2)]) * 0.0625f;
        }
    }
    for (int y = 0; y < n; ++y) {
        const float* r0 = scratch.data() + size_t(c(y - 2)) * size_t(n);
        const float* r1 = scratch.data() + size_t(c(y - 1)) * size_t(n);
        const float* r2 = scratch.data() + size_t(y) * size_t(n);
        const float* r3 = scratch.data() + size_t(c(y + 1)) * size_t(n);
        const float* r4 = scratch.data() + size_t(c(y + 2)) * size_t(n);
        float* out = field.data() + size_t(y) * size_t(n);
        for (int x = 0; x < n; ++x) out[x] = (r0[x] + 4.f * r1[x] + 6.f * r2[x] + 4.f * r3[x] + r4[x]) * 0.0625f;
    }
}

PackedNormal packMatcapNormal(float nx, float ny) {
    const float fx = (nx * 0.5f + 0.5f) * float(MATCAP_M - 1);
    const float fy = (ny * 0.5f + 0.5f) * float(MATCAP_M - 1);
    const int ix = std::clamp(int(fx), 0, MATCAP_M - 2);
    const int iy = std::clamp(int(fy), 0, MATCAP_M - 2);
    return {uint16_t(ix + MATCAP_M * iy), weight(fx, ix), weight(fy, iy)};
}

BotAvatarFormPointer bakeBotAvatarForm(const std::vector<uint8_t>& mask, int N, double halfDepth) {
    assert(N >= 0 && mask.size() == size_t(N) * size_t(N));
    const size_t count = size_t(N) * size_t(N);
    auto form = std::make_shared<BotAvatarForm>();
    form->N = N;
    form->i00.assign(count, 0);
    form->wx.assign(count, 0);
    form->wy.assign(count, 0);
    form->ao.assign(count, 0);
    if (N == 0) return form;
    const float px = float(BOT_AVATAR_SPAN) / float(N);

    // Exact distances: inside texels to the nearest outside one, outside texels to the nearest inside
    // one (and which one it is, for the bleed).
    std::vector<double> dIn2(count);
    std::vector<double> dOut2(count);
    for (size_t i = 0; i < count; ++i) {
        const bool inside = mask[i] >= 128;
        dIn2[i] = inside ? distanceInfinity : 0;
        dOut2[i] = inside ? 0 : distanceInfinity;
    }
    squaredDistanceTransform(dIn2, N);
    std::vector<int32_t> nearestInside;
    squaredDistanceTransform(dOut2, N, &nearestInside);

    // Signed distance in outline units, positive inside; the coverage itself is the finer measure
    // across the anti-aliased edge.
    std::vector<float> sd(count);
    std::vector<float> scratch(count);
    for (size_t i = 0; i < count; ++i) {
        float texels;
        if (mask[i] > 0 && mask[i] < 255) {
            texels = float(mask[i]) / 255.f - 0.5f;
        } else if (mask[i] >= 128) {
            texels = float(std::sqrt(dIn2[i])) - 0.5f;
        } else {
            texels = 0.5f - float(std::sqrt(dOut2[i]));
        }
        sd[i] = texels * px;
    }
    blur5(sd, N, scratch);
    blur5(sd, N, scratch);

    // The dome: √φ, scaled so the peak is about 1.2 × the inscribed radius for a small outline and
    // held near the half depth for a large one.
    const std::vector<float> phi = botAvatarDome(mask, N);
    const float m = std::max(0.f, *std::max_element(phi.begin(), phi.end()));
    float k = 0.f;
    if (m > 0.f) {
        const float r = std::sqrt(m);
        k = std::min(2.f * r * 1.2f, float(halfDepth) * 0.9f + 2.f * r * 0.12f) / r;
    }
    std::vector<float> height(count);
    for (size_t i = 0; i < count; ++i) height[i] = phi[i] > 0.f ? k * std::sqrt(phi[i]) : 0.f;
    blur5(height, N, scratch);

    const Fields fields{N, px, sd, height};
    for (int y = 0; y < N; ++y) {
        for (int x = 0; x < N; ++x) {
            if (mask[size_t(y * N + x)] >= 128) shade(fields, x, y, *form);
        }
    }
    // Texels just outside take their nearest inside texel's values unchanged.
    for (size_t i = 0; i < count; ++i) {
        if (mask[i] >= 128 || dOut2[i] > bleed2) continue;
        const auto src = size_t(nearestInside[i]);
        form->i00[i] = form->i00[src];
        form->wx[i] = form->wx[src];
        form->wy[i] = form->wy[src];
        form->ao[i] = form->ao[src];
    }
    return form;
}

} // namespace kivo
