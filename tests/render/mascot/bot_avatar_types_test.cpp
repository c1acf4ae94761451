/*
 * Pins the mascot's enums, preset table and small config structs to literal values. The two
 * helpers walk an enum through allCases, one collecting raw strings and the other comparing
 * integer values with list positions, so names, order and numbering are checked together. The
 * preset test uses the same case list to visit the table. No state passes between the tests, so
 * they can run in any order.
 */
#include "render/mascot/bot_avatar_types.h"

#include "bot_color_printer.h"

#include <gtest/gtest.h>

#include <functional>

using namespace kivo;

namespace {

// Keeps the order of allCases, so one comparison with a literal list checks spelling, order and
// count at once.
template <class E>
QStringList rawValues() {
    QStringList names;
    for (const E value : allCases<E>()) names.append(json::rawValue(value));
    return names;
}

// The case at index i must have the integer value i, which rules out gaps and duplicates. The raw
// name goes into the failure text because a bare number would not say which case is off.
template <class E>
void expectDeclarationOrder() {
    const auto cases = allCases<E>();
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(int(cases[i]), int(i)) << json::rawValue(cases[i]).toStdString();
}

} // namespace

TEST(BotAvatarTypes, RawValuesAreTheCaseNamesInDeclarationOrder) {
    // The split gives 18 names, the same count the preset table is held to further down.
    EXPECT_EQ(
        rawValues<BotAvatarType>(),
        QString("clover flower triangle square blob ghost circle drop star droid mech alien hexagon cat cloud pill "
                "pebble puddle")
            .split(' '));
    EXPECT_EQ(rawValues<BotAvatarFace>(), QStringList({"eyes", "mouth"}));
    EXPECT_EQ(rawValues<BotAvatarState>(), QStringList({"default", "working", "sleeping"}));
    EXPECT_EQ(rawValues<BotAvatarShading>(), QStringList({"plastic", "crisp", "smooth", "flat"}));
    EXPECT_EQ(rawValues<BotAvatarSquashEase>(), QStringList({"sharp", "pulse", "soft", "bouncy"}));
    expectDeclarationOrder<BotAvatarType>();
    expectDeclarationOrder<BotAvatarFace>();
    expectDeclarationOrder<BotAvatarState>();
    expectDeclarationOrder<BotAvatarShading>();
    expectDeclarationOrder<BotAvatarSquashEase>();
}

TEST(BotAvatarTypes, RawValueFacts) {
    EXPECT_EQ(json::fromRawValue<BotAvatarType>("clover"), BotAvatarType::clover);
    EXPECT_EQ(json::fromRawValue<BotAvatarType>("Clover"), std::nullopt) << "the label is no raw value";
    EXPECT_EQ(preset(BotAvatarType::clover).label, "Clover");
    // Lookup is exact: spaces are not trimmed, and empty text gives nullopt rather than a default
    // case.
    EXPECT_EQ(json::fromRawValue<BotAvatarType>(" clover"), std::nullopt);
    EXPECT_EQ(json::fromRawValue<BotAvatarType>(""), std::nullopt);
    // The enumerator ends in an underscore because default is a C++ keyword; the raw string has
    // none.
    EXPECT_EQ(json::fromRawValue<BotAvatarState>("default"), BotAvatarState::default_);
    EXPECT_EQ(json::fromRawValue<BotAvatarState>("idle"), std::nullopt) << "idle is the label, not the raw value";
    EXPECT_EQ(label(BotAvatarState::default_), "idle");
    EXPECT_EQ(label(BotAvatarState::working), "working");
    EXPECT_EQ(label(BotAvatarState::sleeping), "sleeping");
    EXPECT_EQ(json::fromRawValue<BotAvatarShading>("Plastic"), std::nullopt);
    EXPECT_EQ(json::fromRawValue<BotAvatarSquashEase>("bouncy"), BotAvatarSquashEase::bouncy);
}

TEST(BotAvatarTypes, EveryTypeHasItsPreset) {
    const auto& presets = botAvatarPresets();
    ASSERT_EQ(presets.size(), 18u);
    for (const BotAvatarType type : allCases<BotAvatarType>()) {
        const QString raw = json::rawValue(type);
        const BotAvatarPreset& look = preset(type);
        // Compares addresses, so preset must return a reference into the shared table and not to a
        // copy.
        EXPECT_EQ(&look, &presets.at(type)) << raw.toStdString();
        EXPECT_EQ(look.label, raw.left(1).toUpper() + raw.mid(1)) << raw.toStdString();
        EXPECT_EQ(look.face, BotAvatarFace::eyes) << raw.toStdString();
        EXPECT_NE(look.color, BotColor{}) << raw.toStdString() << ": its colour text did not parse";
        // Hsl numbers take part in equality, so a preset carrying them would differ from a colour
        // built from the same r, g and b.
        EXPECT_FALSE(look.color.hsl) << raw.toStdString();
    }
    EXPECT_EQ(preset(BotAvatarType::clover).color, preset(BotAvatarType::square).color);
    const BotAvatarPreset& star = preset(BotAvatarType::star);
    EXPECT_EQ(star.color, BotColor(0xEF, 0xDB, 0x8E));
    EXPECT_EQ(std::tuple(star.faceX, star.faceY, star.faceScale), std::tuple(50.0, 52.0, 0.82));
    EXPECT_EQ(preset(BotAvatarType::blob).faceX, 49.5);
}

TEST(BotAvatarTypes, JumpConfigDefaultsAndEquality) {
    EXPECT_EQ(BotAvatarJumpConfig{}, BotAvatarJumpConfig::defaults);
    EXPECT_EQ(BotAvatarJumpConfig::defaults.height, 26);
    EXPECT_EQ(BotAvatarJumpConfig::defaults.squashEase, BotAvatarSquashEase::pulse);
    // One change per row, and it must set a value other than the default. An equality that skips a
    // listed field then leaves the two configs equal and fails under that field's name. A new
    // field needs its own row.
    const std::pair<const char*, std::function<void(BotAvatarJumpConfig&)>> changes[] = {
        {"height", [](auto& c) { c.height = 27; }},
        {"time", [](auto& c) { c.time = 0.7; }},
        {"stretch", [](auto& c) { c.stretch = 0.5; }},
        {"squash", [](auto& c) { c.squash = 1; }},
        {"squashTime", [](auto& c) { c.squashTime = 0.3; }},
        {"squashEase", [](auto& c) { c.squashEase = BotAvatarSquashEase::soft; }},
        {"clickSquashTime", [](auto& c) { c.clickSquashTime = 0.3; }},
        {"spin", [](auto& c) { c.spin = 2; }},
        {"lean", [](auto& c) { c.lean = 0; }},
        {"every", [](auto& c) { c.every = 0; }},
        {"land", [](auto& c) { c.land = 0.1; }},
    };
    for (const auto& [field, change] : changes) {
        // Starting from a fresh config keeps an earlier row's change from hiding a field that
        // equality ignores.
        BotAvatarJumpConfig changed;
        change(changed);
        EXPECT_NE(changed, BotAvatarJumpConfig::defaults) << field;
    }
}

TEST(BotAvatarTypes, WhirlOffAndOnDifferOnlyInStrength) {
    EXPECT_NE(BotAvatarWhirl::off, BotAvatarWhirl::on);
    EXPECT_EQ(BotAvatarWhirl{}, BotAvatarWhirl::off);
    BotAvatarWhirl strong = BotAvatarWhirl::off;
    // This one change has to be enough to reach on, so a tuning value altered in one constant must
    // be altered in the other too.
    strong.strength = 1;
    EXPECT_EQ(strong, BotAvatarWhirl::on);
}
