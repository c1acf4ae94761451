/*
 * Checks how a preset and optional overrides become a draw config, how the sides setting reads and
 * merges, and how a body colour with two strengths becomes a palette. Palette entries are compared
 * with direct calls to shade and mix, so those operations define the expected colours. The cache
 * hands out palettes by a key of colour and both strengths.
 */
#include "render/mascot/bot_avatar_draw_config.h"
#include "render/mascot/palette.h"

#include <gtest/gtest.h>

using namespace kivo;

TEST(BotAvatarDrawConfig, TakesThePresetAndTheDefaults) {
    const BotAvatarDrawConfig cfg(BotAvatarType::droid);
    // Preset values are read from the table, so retuning it does not break this test; the literals
    // further down pin the config's own defaults.
    const BotAvatarPreset& row = preset(BotAvatarType::droid);
    EXPECT_EQ(cfg.face, row.face);
    EXPECT_EQ(cfg.color, row.color);
    EXPECT_EQ(cfg.faceX, row.faceX);
    EXPECT_EQ(cfg.faceY, row.faceY);
    EXPECT_EQ(cfg.faceScale, row.faceScale);
    EXPECT_EQ(cfg.ink, row.color.autoInk());
    EXPECT_EQ(cfg.typeKey, QStringLiteral("droid"));
    EXPECT_TRUE(cfg.parts.has_value());
    // Droid has parts and circle has none, which covers both states of the optional.
    EXPECT_FALSE(BotAvatarDrawConfig(BotAvatarType::circle).parts.has_value());
    EXPECT_EQ(cfg.shading, BotAvatarShading::plastic);
    EXPECT_EQ(cfg.shadow, 0.35);
    EXPECT_EQ(cfg.highlight, 1.3);
    EXPECT_EQ(cfg.depth, 0.65);
    EXPECT_EQ(cfg.light, 265);
    EXPECT_EQ(cfg.rim, 0.5);
    EXPECT_EQ(cfg.spread, 1.55);
    EXPECT_FALSE(cfg.still);
    EXPECT_EQ(cfg.partsDepth, 0.4);
    EXPECT_EQ(cfg.scale, 2.0);
    EXPECT_EQ(cfg.whirl, BotAvatarWhirl::off);
    EXPECT_EQ(cfg.sides, BotAvatarSides::auto_);
}

TEST(BotAvatarDrawConfig, InkFollowsTheChosenColourUnlessGiven) {
    const BotColor darkBody(20, 20, 40); // luminance well below 0.13
    const BotColor lightBody(240, 230, 200);
    // The empty braces choose no face. Ink is derived from the overriding colour, not from the
    // preset's.
    EXPECT_EQ(BotAvatarDrawConfig(BotAvatarType::circle, {}, darkBody).ink, BotColor::lightInk());
    EXPECT_EQ(BotAvatarDrawConfig(BotAvatarType::circle, {}, lightBody).ink, BotColor::darkInk());
    const BotColor red(255, 0, 0);
    // A given ink wins, although this dark body would otherwise get the light one.
    EXPECT_EQ(BotAvatarDrawConfig(BotAvatarType::circle, {}, darkBody, red).ink, red);
    EXPECT_EQ(BotAvatarDrawConfig(BotAvatarType::circle, BotAvatarFace::mouth).face, BotAvatarFace::mouth);

    // A preset dark enough to want the light ink, when there is one.
    for (const BotAvatarType type : allCases<BotAvatarType>()) {
        const BotColor& colour = preset(type).color;
        // The rule is spelled out by hand, strictly below 0.13, so a changed limit in autoInk
        // shows up once a preset's luminance lies between the old and new limits.
        const BotColor& expected = colour.luminance() < 0.13 ? BotColor::lightInk() : BotColor::darkInk();
        EXPECT_EQ(BotAvatarDrawConfig(type).ink, expected) << json::rawValue(type).toStdString();
    }
}

TEST(BotAvatarSides, RawValuesAndMerging) {
    const struct {
        BotAvatarSides sides;
        const char* raw;
        bool merged;
    } cases[] = {{BotAvatarSides::auto_, "auto", true},
                 {BotAvatarSides::vector, "vector", false},
                 {BotAvatarSides::merged, "merged", true}};
    // Ties the table to the enum, so a new case without a row fails here.
    ASSERT_EQ(allCases<BotAvatarSides>().size(), std::size(cases));
    for (const auto& c : cases) {
        EXPECT_EQ(json::rawValue(c.sides), QString::fromLatin1(c.raw));
        EXPECT_EQ(json::fromRawValue<BotAvatarSides>(QString::fromLatin1(c.raw)), c.sides);
        // auto counts as merged too; only vector does not.
        EXPECT_EQ(merged(c.sides), c.merged) << c.raw;
    }
}

TEST(Palette, SliceFillsBlendThenStop) {
    const BotColor body(88, 166, 232);
    const Palette palette(body, 0.35, 1.3);
    // The first strength scales the darkening: far drops by 0.3 × 0.35 = 0.105 in lightness, near
    // by 0.12 × 0.35 = 0.042.
    EXPECT_EQ(palette.far, body.shade(-0.3 * 0.35, 0.05 * 0.35));
    EXPECT_EQ(palette.dark, palette.far);
    EXPECT_EQ(palette.near, body.shade(-0.12 * 0.35, 0.03 * 0.35));
    EXPECT_EQ(palette.baseS.color(), body.color());
    // NaN compares unequal to any number, itself included, so no real gradient position can match
    // a fresh palette's, and the check needs isnan.
    EXPECT_TRUE(std::isnan(palette.gradLx) && std::isnan(palette.gradLy));
    EXPECT_FALSE(palette.lit || palette.cap);
    for (size_t i = 0; i < 17; ++i) {
        const double t = double(i) / 16;
        // The crisp blend stops at t = 0.6. Slot 9 has t = 0.5625 and is filled; slot 10 has 0.625
        // and stays empty.
        if (i < 10) {
            ASSERT_TRUE(palette.crispMix[i]) << i;
            EXPECT_EQ(palette.crispMix[i]->color(), palette.far.mix(palette.near, t / 0.6).color()) << i;
        } else {
            EXPECT_FALSE(palette.crispMix[i]) << i;
        }
        // The smooth blend reaches the body colour at t = 0.5: slot 4 is an even mix, slot 7 is at
        // 0.875 and must still differ, and from slot 8 on it is the body itself.
        if (i < 8) {
            EXPECT_EQ(palette.smoothMix[i].color(), palette.far.mix(body, 2 * t).color()) << i;
            EXPECT_NE(palette.smoothMix[i].color(), body.color()) << i;
        } else {
            EXPECT_EQ(palette.smoothMix[i].color(), body.color()) << i;
        }
    }
}

TEST(PaletteCache, ReusesAndEmptiesPastTheLimit) {
    PaletteCache cache;
    const PaletteKey first{BotColor(1, 2, 3), 0.35, 1.3};
    const auto palette = cache.palette(first);
    EXPECT_EQ(cache.palette(first), palette);
    EXPECT_EQ(cache.palette({BotColor(1, 2, 3), -0.0, 1.3}), cache.palette({BotColor(1, 2, 3), 0.0, 1.3}));
    // Both zeros compare equal but differ in their bits, so a hash over the raw bytes would split
    // equal keys.
    EXPECT_EQ(qHash(PaletteKey{BotColor(1, 2, 3), -0.0, -0.0}), qHash(PaletteKey{BotColor(1, 2, 3), 0.0, 0.0}));

    PaletteCache fresh;
    // These 201 distinct keys all stay. The next new key empties the cache before it is stored,
    // which leaves a size of 1; emptying after storing would lose the palette just requested.
    for (int i = 0; i < 201; ++i) fresh.palette({BotColor(i, 0, 0), 0.35, 1.3});
    EXPECT_EQ(fresh.size(), 201);
    const PaletteKey last{BotColor(201, 0, 0), 0.35, 1.3};
    fresh.palette(last);
    EXPECT_EQ(fresh.size(), 1);
    EXPECT_TRUE(fresh.holds(last));
}
