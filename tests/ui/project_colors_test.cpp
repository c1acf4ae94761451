/*
 * Checks colour functions against tables of inputs and expected colours: how a stored value
 * becomes a drawn colour, how a chip's edge and fill derive from it, and which label colour goes
 * on top. Colours are compared through `rgba()`, at 8 bits a channel, so finer rounding
 * differences between a computed and a written colour do not fail a test.
 */
#include "ui/support/project_colors.h"

#include <gtest/gtest.h>

using namespace kivo;

namespace {

QColor rgb(double red, double green, double blue) {
    return QColor::fromRgbF(float(red), float(green), float(blue));
}

// Expected wherever a stored value is absent or not recognised.
const QColor defaultBlue = rgb(0.23, 0.53, 0.94);

} // namespace

TEST(ProjectColors, StoredValuesAndTheColoursTheyDraw) {
    const QColor hex = rgb(0x3A / 255.0, 0x88 / 255.0, 0xF0 / 255.0);
    // A hex value counts only as `#` followed by exactly six ASCII hex digits, in either case.
    // Names, by contrast, are case-sensitive: "mint" is known and "Mint" falls back.
    const struct {
        std::optional<QString> value;
        QColor colour;
    } cases[] = {
        {std::nullopt, defaultBlue},
        {QStringLiteral("#3A88F0"), hex},
        {QStringLiteral("#3a88f0"), hex},
        {QStringLiteral("#12345"), defaultBlue},
        {QStringLiteral("#1234567"), defaultBlue},
        {QStringLiteral("#GGGGGG"), defaultBlue},
        {QStringLiteral("#GG0000"), defaultBlue},
        {QStringLiteral("#ff8000"), rgb(1.0, 128 / 255.0, 0)},
        {QStringLiteral("#FF8000"), rgb(1.0, 128 / 255.0, 0)},
        {QStringLiteral("#0x12AB"), defaultBlue},       // a prefix number parsers would take
        {QStringLiteral("#+12345"), defaultBlue},       // a sign, likewise
        {QStringLiteral("# 12345"), defaultBlue},       // a space, likewise
        {QStringLiteral("#１２３４５６"), defaultBlue}, // digits of another script
        {QStringLiteral("3A88F0"), defaultBlue},
        {QStringLiteral("mint"), rgb(0.21, 0.76, 0.55)},
        {QStringLiteral("violet"), rgb(0.72, 0.62, 0.86)},
        {QStringLiteral("peach"), rgb(1.0, 0.71, 0.05)},
        {QStringLiteral("pink"), rgb(1.0, 0.35, 0.36)},
        {QStringLiteral("green"), rgb(0.67, 0.81, 0.30)},
        {QStringLiteral("Mint"), defaultBlue}, // names are written exactly
        {QStringLiteral("sky"), defaultBlue},
        {QStringLiteral(""), defaultBlue},
    };
    for (const auto& [value, colour] : cases) {
        const QColor drawn = ProjectColors::display(value);
        EXPECT_EQ(drawn.rgba(), colour.rgba()) << value.value_or(QStringLiteral("(none)")).toStdString();
        EXPECT_EQ(drawn.alpha(), 255);
    }
}

TEST(ProjectColors, ChipEdgeAndFillBlendTowardsBlackAndWhite) {
    const QColor colour = rgb(0.4, 0.6, 1.0);
    // The edge is halfway to black: 0.4 becomes 0.2. A fill keeps a share of the colour and takes
    // the rest from white, 45% when selected and 18% when not: for red, 0.45 * 0.4 + 0.55 = 0.73
    // and 0.18 * 0.4 + 0.82 = 0.892. Blue is already 1.0 and stays there.
    const struct {
        const char* name;
        QColor drawn;
        QColor expected;
    } cases[] = {
        {"edge", ProjectColors::chipEdge(colour), rgb(0.2, 0.3, 0.5)},
        {"fill, selected", ProjectColors::chipFill(colour, true), rgb(0.73, 0.82, 1.0)},
        {"fill, not selected", ProjectColors::chipFill(colour, false), rgb(0.892, 0.928, 1.0)},
    };
    for (const auto& [name, drawn, expected] : cases) {
        EXPECT_EQ(drawn.rgba(), expected.rgba()) << name;
    }
}

TEST(ProjectColors, LabelColourIsWhiteOnDarkAndDimBlackOnLight) {
    const QColor white = Qt::white;
    const QColor dimBlack = QColor::fromRgbF(0, 0, 0, 0.88f);
    // The two greys pin the switch between neighbouring 8-bit values, 117 and 118. The named
    // colours and the default all fall on the light side. An invalid `QColor` gets fully opaque
    // black, neither of the two usual labels, although its `rgba()` equals that of real black,
    // which gets white.
    const struct {
        const char* name;
        QColor pocket;
        QColor label;
    } cases[] = {
        {"grey 0x75, just darker than the threshold", QColor(0x75, 0x75, 0x75), white},
        {"grey 0x76, just lighter", QColor(0x76, 0x76, 0x76), dimBlack},
        {"black", QColor(0, 0, 0), white},
        {"white", QColor(0xFF, 0xFF, 0xFF), dimBlack},
        {"mint", ProjectColors::display(QStringLiteral("mint")), dimBlack},
        {"violet", ProjectColors::display(QStringLiteral("violet")), dimBlack},
        {"peach", ProjectColors::display(QStringLiteral("peach")), dimBlack},
        {"pink", ProjectColors::display(QStringLiteral("pink")), dimBlack},
        {"green", ProjectColors::display(QStringLiteral("green")), dimBlack},
        {"default", ProjectColors::display(std::nullopt), dimBlack},
        {"no colour at all", QColor(), QColor(Qt::black)},
    };
    for (const auto& [name, pocket, label] : cases) {
        EXPECT_EQ(ProjectColors::labelColor(pocket).rgba(), label.rgba()) << name;
    }
}
