/*
 * Checks BotColor from text to display colour. A colour holds r, g and b as doubles, nominally 0
 * to 255, and may also carry hsl numbers. Colours made from text or a QColor have bare components,
 * while shade and mix store hsl numbers as well, and those count in equality and hashing. The hsl
 * numbers are rounded to one decimal, so the tests compare them exactly; converted components get
 * a small tolerance.
 */
#include "render/mascot/bot_color.h"

#include "bot_color_printer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <unordered_set>

using namespace kivo;

namespace {

void expectTriple(const ColorTriple& actual, const ColorTriple& expected, const std::string& what) {
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-9) << what << " component " << i;
}

// A colour whose luminance is exactly the given value: a grey first, then its blue moved ulp by ulp,
// each step smaller than the result's own precision.
std::optional<BotColor> colourWithLuminance(double target) {
    // Inverts the power part of the sRGB curve: a target of 0.13 gives a grey of about 101. The
    // straight segment near black is not inverted, so the target must lie above it.
    const double grey = (std::pow(target, 1 / 2.4) * 1.055 - 0.055) * 255;
    // Rounding can leave the grey on either side of the target, so the search goes down first,
    // then starts again from the same grey and goes up.
    for (const double towards : {0.0, 255.0}) {
        BotColor color(grey, grey, grey);
        // The bound ends a search that steps past the target without hitting it; the caller then
        // gets nullopt and fails its assertion.
        for (int step = 0; step < 200000; ++step) {
            // Exact on purpose of the threshold test: a near match could fall on the wrong side of
            // the limit being checked.
            if (color.luminance() == target) return color;
            color.b = std::nextafter(color.b, towards);
        }
    }
    return std::nullopt;
}

} // namespace

TEST(BotColor, ParsesTheThreeFormsAndNothingElse) {
    // 400 nines exceed the largest double, about 1.8e308, while 300 nines still fit.
    const QString hundredsOfDigits(400, u'9');
    const QString bigButFinite = QString(300, u'9');
    // Outer space and letter case do not matter. Hex takes three or six digits, and the short form
    // doubles them, so abc reads as AABBCC. The rgb form needs three numbers, ignores what follows
    // the third and does not clamp, so 300 stays 300. Numbers that cannot be read, such as 1.2.3,
    // a lone dot or 400 nines, count as 0. The hsl form insists on both percent signs, and its hue
    // wraps: 480 becomes 120.
    const std::pair<QString, std::optional<ColorTriple>> cases[] = {
        {" #FFF ", ColorTriple{255, 255, 255}},
        {"\n#fff\t", ColorTriple{255, 255, 255}},
        {"#ffffff", ColorTriple{255, 255, 255}},
        {"#FFFFFF", ColorTriple{255, 255, 255}},
        {"#abc", ColorTriple{0xAA, 0xBB, 0xCC}},
        {"#aabbcc", ColorTriple{0xAA, 0xBB, 0xCC}},
        {"#1E1A33", ColorTriple{30, 26, 51}},
        {"#abcd", std::nullopt},
        {"#12345", std::nullopt},
        {"#1234567", std::nullopt},
        {"abc", std::nullopt},
        {"#abc)", std::nullopt},
        {"#ggg", std::nullopt},
        {"", std::nullopt},
        {"RGB(10 20 30)", ColorTriple{10, 20, 30}},
        {"rgba(10,20,30,0.5)", ColorTriple{10, 20, 30}},
        {"rgb( 10 ,20,30)", ColorTriple{10, 20, 30}},
        {"rgb(10,20,30 and then anything", ColorTriple{10, 20, 30}},
        {"rgb(300, 0, 0)", ColorTriple{300, 0, 0}},
        {"rgb(1.5, 2.25, 0.5)", ColorTriple{1.5, 2.25, 0.5}},
        {"rgb(1.2.3, ., 5)", ColorTriple{0, 0, 5}},
        {"rgb(10,20)", std::nullopt},
        {"rgb(-1, 0, 0)", std::nullopt},
        {"rgb(100%, 0%, 0%)", std::nullopt},
        {" rgb(10, 20, 30)x", ColorTriple{10, 20, 30}},
        {"hsl(120deg, 100%, 50%)", ColorTriple{0, 255, 0}},
        {"HSLA(120 100% 50% / 0.5)", ColorTriple{0, 255, 0}},
        {"hsl(480, 100%, 50%)", ColorTriple{0, 255, 0}},
        {"hsl(120, 100, 50)", std::nullopt},
        {"hsl(0, 0%, 50%)", ColorTriple{127.5, 127.5, 127.5}},
        {"rgb(" + hundredsOfDigits + ", 20, 30)", ColorTriple{0, 20, 30}},
        {"hsl(" + hundredsOfDigits + ", 100%, 50%)", ColorTriple{255, 0, 0}},
        {"hsl(0, 100%, " + hundredsOfDigits + "%)", ColorTriple{0, 0, 0}},
        // Each number finite, yet together they overflow into infinite and NaN components.
        {"hsl(0, " + bigButFinite + "%, " + bigButFinite + "%)", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        const auto parsed = parseColor(text);
        // Shortened so that the rows with hundreds of digits do not flood the failure text.
        const std::string shown = text.left(40).toStdString();
        ASSERT_EQ(parsed.has_value(), expected.has_value()) << shown;
        // Rejected text has no triple to compare. Past this line both optionals hold values,
        // because the assertion above has matched them.
        if (!expected) continue;
        expectTriple(*parsed, *expected, shown);
        for (const double c : *parsed) EXPECT_TRUE(std::isfinite(c)) << shown;
    }
}

TEST(BotColor, TextGivesAColourWithoutHslNumbers) {
    const auto green = BotColor::fromText("hsl(120, 100%, 50%)");
    ASSERT_TRUE(green);
    // Text in hsl form is converted to components and its numbers are dropped; even a shade by
    // nothing computes and stores them anew.
    EXPECT_FALSE(green->hsl);
    EXPECT_TRUE(green->shade(0, 0).hsl);
    EXPECT_EQ(BotColor::fromText("nope"), std::nullopt);
    EXPECT_EQ(BotColor::darkInk(), BotColor(30, 26, 51));
    EXPECT_EQ(BotColor::lightInk(), BotColor(247, 245, 242));
}

TEST(BotColor, HueRoundTrips) {
    // The six pure hues lie 60 degrees apart and include ties for the largest component, such as
    // yellow. Greys have no hue, so hue and saturation read 0. In the last row the components are
    // 0.75 and 0.25 of 255: their midpoint gives lightness 50, their spread of 0.5 gives
    // saturation 50.
    const std::pair<ColorTriple, BotColor::HSL> cases[] = {
        {{255, 0, 0}, {0, 100, 50}},     {{255, 255, 0}, {60, 100, 50}}, {{0, 255, 0}, {120, 100, 50}},
        {{0, 255, 255}, {180, 100, 50}}, {{0, 0, 255}, {240, 100, 50}},  {{255, 0, 255}, {300, 100, 50}},
        {{255, 255, 255}, {0, 0, 100}},  {{0, 0, 0}, {0, 0, 0}},         {{191.25, 63.75, 63.75}, {0, 50, 50}},
    };
    for (const auto& [rgb, hsl] : cases) {
        const BotColor shaded = BotColor(rgb[0], rgb[1], rgb[2]).shade(0, 0);
        EXPECT_EQ(shaded.hsl, hsl) << rgb[0] << " " << rgb[1] << " " << rgb[2];
        expectTriple({shaded.r, shaded.g, shaded.b}, rgb, "shade(0, 0) keeps the components");
    }
    // hslToRgb takes fractions, not degrees and percentages: -240/360 of a turn is the same hue as
    // 120/360, green.
    expectTriple(hslToRgb(-240.0 / 360, 1, 0.5), {0, 255, 0}, "a negative hue wraps");
    expectTriple(hslToRgb(1, 1, 0.5), {255, 0, 0}, "a whole turn is red");
}

TEST(BotColor, ShadeMovesLightnessAndSaturationWithinRange) {
    const BotColor halfSaturated(191.25, 63.75, 63.75); // hsl(0, 50%, 50%)
    // Lightness drops by 20 points and saturation gains 5, a quarter of that step. The next row
    // shows that lightening leaves saturation alone.
    EXPECT_EQ(halfSaturated.shade(-0.2, 0).hsl, (BotColor::HSL{0, 55, 30})) << "darker shades grow more saturated";
    EXPECT_EQ(halfSaturated.shade(0.2, 0).hsl, (BotColor::HSL{0, 50, 70}));
    EXPECT_EQ(halfSaturated.shade(0, 0.1).hsl, (BotColor::HSL{0, 60, 50}));
    // Both arguments overshoot, and the results stop at the ends of the 0 to 100 range.
    EXPECT_EQ(halfSaturated.shade(-2, 5).hsl, (BotColor::HSL{0, 100, 0}));
    EXPECT_EQ(halfSaturated.shade(2, -5).hsl, (BotColor::HSL{0, 0, 100}));
    // Rounded to one decimal, halves away from zero: 6.25 % (exact in binary) is 6.3, not 6.2.
    EXPECT_EQ(BotColor(0, 0, 0).shade(0.0625, 0).hsl->l, 6.3);
    // hslNums must agree with what shade stores, since a mix at t = 0 is expected to give the same
    // numbers.
    EXPECT_EQ(BotColor(10, 20, 30).hslNums(), *BotColor(10, 20, 30).shade(0, 0).hsl);
}

TEST(BotColor, MixBlendsHslNumbersAsPlainNumbers) {
    const BotColor odd(12.34, 56.78, 90.12);
    const BotColor blue(0, 0, 255);
    EXPECT_EQ(odd.mix(blue, 0).hsl, odd.hslNums()) << "t = 0 gives this colour's rounded numbers";
    EXPECT_EQ(odd.mix(blue, 1).hsl, blue.hslNums());
    // Hues 0 and 240 average to 120, so halfway from red to blue is green and not purple.
    EXPECT_EQ(BotColor(255, 0, 0).mix(blue, 0.5).hsl, (BotColor::HSL{120, 100, 50}));

    BotColor hue350;
    // Only the hsl numbers are set and the components stay at their defaults, so mix must read the
    // stored numbers instead of recomputing them. Then (350 + 10) / 2 gives 180.
    hue350.hsl = BotColor::HSL{350, 100, 50};
    BotColor hue10;
    hue10.hsl = BotColor::HSL{10, 100, 50};
    const BotColor between = hue350.mix(hue10, 0.5);
    EXPECT_EQ(between.hsl, (BotColor::HSL{180, 100, 50})) << "hue goes the long way, through cyan";
    expectTriple({between.r, between.g, between.b}, {0, 255, 255}, "components follow the mixed numbers");
}

TEST(BotColor, LuminanceLinearLightAndInk) {
    const BotColor white(255, 255, 255);
    const BotColor black(0, 0, 0);
    EXPECT_DOUBLE_EQ(white.luminance(), 1);
    EXPECT_EQ(black.luminance(), 0);
    // Compares addresses: autoInk returns one of the two shared ink objects, and lightInk and
    // darkInk must return the same object on repeated calls.
    EXPECT_EQ(&black.autoInk(), &BotColor::lightInk());
    EXPECT_EQ(&white.autoInk(), &BotColor::darkInk());

    const auto atThreshold = colourWithLuminance(0.13);
    ASSERT_TRUE(atThreshold) << "no colour found with luminance exactly 0.13";
    EXPECT_EQ(&atThreshold->autoInk(), &BotColor::darkInk()) << "0.13 itself takes the dark ink";
    // Blue goes down one representable value at a time until the luminance first falls under the
    // limit. That can take several steps, as one may be too small to change the sum.
    BotColor justBelow = *atThreshold;
    while (justBelow.luminance() >= 0.13) justBelow.b = std::nextafter(justBelow.b, 0.0);
    EXPECT_EQ(&justBelow.autoInk(), &BotColor::lightInk());

    // The two transfer thresholds differ: 10.2/255 lies between 0.03928 and 0.04045.
    const BotColor between(10.2, 10.2, 10.2);
    // 10.2/255 is 0.04. linear switches at 0.04045 and so still divides by 12.92, whereas
    // luminance switches at 0.03928 and already uses the power curve. Merging the two into one
    // helper would break one of these lines.
    EXPECT_DOUBLE_EQ(between.linear()[0], 10.2 / 255 / 12.92);
    EXPECT_DOUBLE_EQ(between.luminance(), std::pow((10.2 / 255 + 0.055) / 1.055, 2.4));
}

TEST(BotColor, DisplayColourAndOpacity) {
    const BotColor color(10, 20, 30);
    EXPECT_EQ(color.color().toRgb(), QColor(10, 20, 30));
    EXPECT_EQ(color.color().alphaF(), 1.0f);
    // Opacity is clamped to 0 to 1, so 1.5 is opaque and -1 fully transparent.
    EXPECT_EQ(color.withAlpha(1.5).alphaF(), 1.0f);
    EXPECT_EQ(color.withAlpha(-1).alphaF(), 0.0f);
    // Half of 65535 is not a whole number, so a 16-bit alpha cannot hold 0.5 exactly.
    EXPECT_NEAR(color.withAlpha(0.5).alphaF(), 0.5f, 1e-4);
    EXPECT_EQ(color.withAlpha(0.5).red(), 10);
}

TEST(BotColor, FromPlatformColour) {
    // QColor keeps 16 bits a channel: 128 comes back within a hair of itself.
    const BotColor orange(QColor(255, 128, 0));
    EXPECT_NEAR(orange.r, 255, 1e-3);
    EXPECT_NEAR(orange.g, 128, 1e-3);
    EXPECT_NEAR(orange.b, 0, 1e-3);
    EXPECT_FALSE(orange.hsl);
    // A default-constructed QColor is invalid, which makes this the fallback path.
    EXPECT_EQ(BotColor(QColor()), BotColor(128, 128, 128)) << "a colour with no sRGB form reads as mid grey";
    EXPECT_EQ(BotColor(QColor::fromHsv(120, 255, 255)), BotColor(0, 255, 0)) << "other colour models convert to RGB";
}

TEST(BotColor, EqualityAndHashCoverTheHslNumbers) {
    const BotColor plain(255, 0, 0);
    const BotColor shaded = plain.shade(0, 0);
    EXPECT_EQ(shaded.r, plain.r);
    EXPECT_NE(shaded, plain) << "a colour carrying hsl numbers differs from the bare components";
    EXPECT_EQ(shaded, plain.shade(0, 0));
    // Equal colours must hash alike, or the set below could keep duplicates.
    EXPECT_EQ(qHash(shaded), qHash(plain.shade(0, 0)));
    // Four entries collapse to two: the bare red given twice and the shaded red given twice.
    const std::unordered_set<BotColor> set{plain, shaded, plain.shade(0, 0), BotColor(255, 0, 0)};
    EXPECT_EQ(set.size(), 2u);
}
