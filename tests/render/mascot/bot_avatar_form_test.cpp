#include "render/mascot/bot_avatar_form.h"
#include "render/mascot/bot_avatar_shapes.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using namespace kivo;

namespace {

constexpr int N = 64;

std::vector<uint8_t> squareMask(int from, int to) {
    std::vector<uint8_t> mask(size_t(N * N), 0);
    for (int y = from; y <= to; ++y) std::fill_n(mask.begin() + y * N + from, to - from + 1, 255);
    return mask;
}

struct Texel {
    uint16_t i00;
    uint8_t wx;
    uint8_t wy;
    uint8_t ao;

    bool operator==(const Texel&) const = default;
};

Texel texel(const BotAvatarForm& form, int x, int y) {
    const size_t i = size_t(y * form.N + x);
    return {form.i00[i], form.wx[i], form.wy[i], form.ao[i]};
}

// The packed normal's matcap coordinates, back to -1…1.
std::pair<double, double> normal(const BotAvatarForm& form, size_t i) {
    const double fx = form.i00[i] % MATCAP_M + form.wx[i] / 255.0;
    const double fy = form.i00[i] / MATCAP_M + form.wy[i] / 255.0;
    return {fx / 31.5 - 1, fy / 31.5 - 1};
}

struct Outline {
    std::string name;
    QPainterPath path;
};

std::vector<Outline> allOutlines() {
    std::vector<Outline> list;
    for (const BotAvatarType type : allCases<BotAvatarType>()) {
        list.push_back({json::rawValue(type).toStdString(), shape(type)});
        if (const auto path = parts(type)) list.push_back({json::rawValue(type).toStdString() + " parts", *path});
    }
    return list;
}

} // namespace

TEST(BotAvatarForm, TierFollowsTheAvatarsWidthInDevicePixels) {
    const struct {
        double devicePx;
        int N;
    } cases[] = {{0, 64}, {100, 64}, {100.5, 96}, {224, 96}, {224.5, 128}, {2000, 128}};
    for (const auto& c : cases) EXPECT_EQ(botAvatarTier(c.devicePx), c.N) << c.devicePx;
}

TEST(BotAvatarForm, NormalsPackAsABilinearFootprintInTheMatcap) {
    const struct {
        float nx, ny;
        PackedNormal packed;
    } cases[] = {
        {0, 0, {31 + 64 * 31, 128, 128}}, // facing the viewer: half way between columns 31 and 32
        {1, 1, {62 + 64 * 62, 255, 255}}, // the last cell, its far corner
        {-1, -1, {0, 0, 0}},
        {-1.01f, 0.5f, {0 + 64 * 47, 0, 64}}, // a hair past the edge stays on the first column
        {0.5f, -0.5f, {47 + 64 * 15, 64, 191}},
    };
    for (const auto& c : cases) {
        const PackedNormal packed = packMatcapNormal(c.nx, c.ny);
        EXPECT_EQ(packed, c.packed) << "(" << c.nx << ", " << c.ny << ") gave i00 " << packed.i00 << " wx "
                                    << int(packed.wx) << " wy " << int(packed.wy);
    }
}

TEST(BotAvatarForm, AnEmptyOutlineBakesNoSurface) {
    const std::vector<uint8_t> mask = rasterizeBotAvatarOutline(QPainterPath(), N);
    ASSERT_EQ(mask.size(), size_t(N * N));
    EXPECT_TRUE(std::all_of(mask.begin(), mask.end(), [](uint8_t v) { return v == 0; }));
    const BotAvatarFormPointer form = bakeBotAvatarForm(mask, N, 9.75);
    EXPECT_EQ(form->N, N);
    for (const auto* field : {&form->wx, &form->wy, &form->ao}) {
        EXPECT_TRUE(std::all_of(field->begin(), field->end(), [](uint8_t v) { return v == 0; }));
    }
    EXPECT_TRUE(std::all_of(form->i00.begin(), form->i00.end(), [](uint16_t v) { return v == 0; }));
}

TEST(BotAvatarForm, RasterisingPlacesTheGridInsideItsMargin) {
    // The full 100-unit square covers texels 3·64/106 ≈ 1.81 to 103·64/106 ≈ 62.19: 19 % of texels
    // 1 and 62, all of 2 to 61.
    QPainterPath square;
    square.addRect(0, 0, 100, 100);
    const std::vector<uint8_t> mask = rasterizeBotAvatarOutline(square, N);
    const struct {
        int texel;
        int low, high; // coverage bounds
    } cases[] = {{0, 0, 0}, {1, 40, 56}, {2, 255, 255}, {32, 255, 255}, {61, 255, 255}, {62, 40, 56}, {63, 0, 0}};
    for (const auto& c : cases) {
        const int column = mask[size_t(32 * N + c.texel)];
        const int row = mask[size_t(c.texel * N + 32)]; // rows run downwards like the grid's y
        EXPECT_TRUE(column >= c.low && column <= c.high) << "column " << c.texel << ": " << column;
        EXPECT_EQ(row, column) << "row " << c.texel;
    }
}

TEST(BotAvatarForm, SurfaceBleedsThreeTexelsPastTheInsideAndNoFurther) {
    const BotAvatarFormPointer form = bakeBotAvatarForm(squareMask(20, 43), N, 9.75);
    const struct {
        int x, y;
        int sourceX, sourceY; // -1: no surface
    } cases[] = {
        {17, 30, 20, 30}, // 3 texels left: squared distance 9
        {30, 46, 30, 43}, // 3 below
        {18, 19, 20, 20}, // 5
        {17, 19, -1, -1}, // 10
        {46, 46, -1, -1}, // 18
        {16, 30, -1, -1}, // 16
    };
    for (const auto& c : cases) {
        const Texel got = texel(*form, c.x, c.y);
        if (c.sourceX < 0) {
            EXPECT_EQ(got, (Texel{0, 0, 0, 0})) << "(" << c.x << ", " << c.y << ") carries surface";
        } else {
            EXPECT_EQ(got, texel(*form, c.sourceX, c.sourceY)) << "(" << c.x << ", " << c.y << ")";
            EXPECT_GE(got.ao, 1) << "(" << c.x << ", " << c.y << ")";
        }
    }
}

TEST(BotAvatarForm, EveryOutlineCarriesSurfaceExactlyWithinItsBleed) {
    for (const auto& [name, path] : allOutlines()) {
        const std::vector<uint8_t> mask = rasterizeBotAvatarOutline(path, N);
        const BotAvatarFormPointer form = bakeBotAvatarForm(mask, N, 9.75);
        for (int y = 0; y < N; ++y) {
            for (int x = 0; x < N; ++x) {
                // Within 3 texels of an inside texel, by brute force over a 7 × 7 window.
                bool near = false;
                for (int dy = -3; dy <= 3 && !near; ++dy) {
                    for (int dx = -3; dx <= 3 && !near; ++dx) {
                        const int qx = x + dx;
                        const int qy = y + dy;
                        near = dx * dx + dy * dy <= 9 && qx >= 0 && qy >= 0 && qx < N && qy < N &&
                               mask[size_t(qy * N + qx)] >= 128;
                    }
                }
                EXPECT_EQ(form->ao[size_t(y * N + x)] > 0, near) << name << " texel (" << x << ", " << y << ")";
            }
        }
    }
}

TEST(BotAvatarForm, ADiscBakesMirrorSymmetricLeftToRight) {
    // The circle outline's disc (radius 42 about the grid's centre), its coverage sampled 16 × 16
    // per texel at mirrored positions, so that any asymmetry comes from the bake. The bleed is left
    // out of the comparison: a texel there copies one of its equally near inside texels, and both
    // sides break such ties towards the top left, so mirrored texels may copy unmirrored sources.
    std::vector<uint8_t> mask(size_t(N * N), 0);
    const double unit = N / BOT_AVATAR_SPAN;
    const double radius2 = 42 * unit * 42 * unit;
    for (int y = 0; y < N; ++y) {
        for (int x = 0; x < N; ++x) {
            int covered = 0;
            for (int j = 0; j < 16; ++j) {
                for (int i = 0; i < 16; ++i) {
                    const double dx = x + (i + 0.5) / 16 - N / 2.0;
                    const double dy = y + (j + 0.5) / 16 - N / 2.0;
                    covered += dx * dx + dy * dy <= radius2;
                }
            }
            mask[size_t(y * N + x)] = uint8_t(std::min(covered, 255));
        }
    }
    const BotAvatarFormPointer form = bakeBotAvatarForm(mask, N, 9.75);
    int inside = 0;
    for (int y = 0; y < N; ++y) {
        for (int x = 0; x < N / 2; ++x) {
            const size_t left = size_t(y * N + x);
            const size_t right = size_t(y * N + N - 1 - x);
            ASSERT_EQ(form->ao[left] > 0, form->ao[right] > 0) << "texel (" << x << ", " << y << ")";
            ASSERT_EQ(mask[left], mask[right]);
            if (mask[left] < 128) continue;
            ++inside;
            EXPECT_NEAR(form->ao[left], form->ao[right], 1) << "texel (" << x << ", " << y << ")";
            const auto [lx, ly] = normal(*form, left);
            const auto [rx, ry] = normal(*form, right);
            EXPECT_NEAR(lx, -rx, 2 / 63.0) << "texel (" << x << ", " << y << ")";
            EXPECT_NEAR(ly, ry, 2 / 63.0) << "texel (" << x << ", " << y << ")";
        }
    }
    EXPECT_GT(inside, 900);
}

TEST(BotAvatarForm, RimsLeanOutwardsAndCreasesAreDarker) {
    // The circle's rim faces away from the centre; its middle faces the viewer.
    const BotAvatarFormPointer circle =
        bakeBotAvatarForm(rasterizeBotAvatarOutline(shape(BotAvatarType::circle), N), N, 9.75);
    const auto [leftX, leftY] = normal(*circle, size_t(32 * N + 6));
    const auto [rightX, rightY] = normal(*circle, size_t(32 * N + 57));
    EXPECT_LT(leftX, -0.6);
    EXPECT_GT(rightX, 0.6);
    EXPECT_NEAR(leftY, 0, 0.1);
    EXPECT_NEAR(rightY, 0, 0.1);
    const auto [topX, topY] = normal(*circle, size_t(6 * N + 32));
    EXPECT_LT(topY, -0.6); // y downwards: the top rim faces up the grid
    const auto [midX, midY] = normal(*circle, size_t(32 * N + 32));
    EXPECT_NEAR(midX, 0, 0.05);
    EXPECT_NEAR(midY, 0, 0.05);

    // Deep inside a cross's inner corner the walls rise on two sides: more occlusion, lower code,
    // than at the same distance from a straight edge.
    std::vector<uint8_t> cross(size_t(N * N), 0);
    for (int y = 0; y < N; ++y) {
        for (int x = 0; x < N; ++x) {
            if ((x >= 24 && x < 40 && y >= 4 && y < 60) || (y >= 24 && y < 40 && x >= 4 && x < 60))
                cross[size_t(y * N + x)] = 255;
        }
    }
    const BotAvatarFormPointer form = bakeBotAvatarForm(cross, N, 9.75);
    const uint8_t corner = form->ao[size_t(22 * N + 22)];  // just outside the inner corner at (24, 24)
    const uint8_t straight = form->ao[size_t(32 * N + 2)]; // just outside the arm's end
    EXPECT_LT(corner, straight);
}

TEST(BotAvatarForm, Blur5SpreadsAnImpulseAndKeepsAConstant) {
    const int n = 7;
    std::vector<float> field(size_t(n * n), 0.f);
    std::vector<float> scratch(field.size(), 0.f);
    field[size_t(3 * n + 3)] = 256.f;
    blur5(field, n, scratch);
    const float taps[] = {0, 1, 4, 6, 4, 1, 0};
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) EXPECT_FLOAT_EQ(field[size_t(y * n + x)], taps[y] * taps[x]) << x << ", " << y;
    }

    // Clamped edges: a constant field is unchanged everywhere, corners included.
    std::vector<float> flat(size_t(n * n), 2.5f);
    blur5(flat, n, scratch);
    for (const float v : flat) EXPECT_FLOAT_EQ(v, 2.5f);

    // No side: nothing is read or written.
    std::vector<float> a{1, 2};
    std::vector<float> b{3, 4};
    blur5(a, 0, b);
    EXPECT_EQ(a, (std::vector<float>{1, 2}));
    EXPECT_EQ(b, (std::vector<float>{3, 4}));
}
