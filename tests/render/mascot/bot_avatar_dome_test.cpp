#include "render/mascot/bot_avatar_dome.h"
#include "render/mascot/bot_avatar_form.h"
#include "render/mascot/bot_avatar_shapes.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace kivo;

TEST(BotAvatarDome, TheCirclePeaksNearTheContinuousSolutionOfItsDisc) {
    // −∇²φ = 1 on a disc of radius R vanishing on its rim: φ = (R² − r²)/4, so 42²/4 at the centre.
    const int N = 64;
    const std::vector<float> phi = botAvatarDome(rasterizeBotAvatarOutline(shape(BotAvatarType::circle), N), N);
    const float peak = *std::max_element(phi.begin(), phi.end());
    EXPECT_NEAR(peak, 441.f, 44.1f);
    // The peak lies at the disc's centre, texel 32 of 64 on each axis give or take one.
    const auto at = size_t(std::max_element(phi.begin(), phi.end()) - phi.begin());
    EXPECT_NEAR(int(at % N), 31.5, 1.5);
    EXPECT_NEAR(int(at / N), 31.5, 1.5);
}

TEST(BotAvatarDome, OutsideTheMaskAndAlongTheBorderItStaysZero) {
    // A mask covering the whole grid: the border cells are the boundary, never swept.
    const int N = 64;
    const std::vector<float> full = botAvatarDome(std::vector<uint8_t>(size_t(N * N), 255), N);
    for (int i = 0; i < N; ++i) {
        EXPECT_EQ(full[size_t(i)], 0.f);
        EXPECT_EQ(full[size_t((N - 1) * N + i)], 0.f);
        EXPECT_EQ(full[size_t(i * N)], 0.f);
        EXPECT_EQ(full[size_t(i * N + N - 1)], 0.f);
    }
    EXPECT_GT(full[size_t(32 * N + 32)], 0.f);

    const std::vector<float> empty = botAvatarDome(std::vector<uint8_t>(size_t(N * N), 0), N);
    EXPECT_TRUE(std::all_of(empty.begin(), empty.end(), [](float v) { return v == 0.f; }));
}
