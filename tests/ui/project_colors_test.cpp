#include "ui/support/project_colors.h"

#include <gtest/gtest.h>

using namespace kivo;

namespace {

QColor rgb(double red, double green, double blue) { return QColor::fromRgbF(float(red), float(green), float(blue)); }

const QColor defaultBlue = rgb(0.23, 0.53, 0.94);

} // namespace

TEST(ProjectColors, StoredValuesAndTheColoursTheyDraw) {
    const struct {
        std::optional<QString> value;
        QColor colour;
    } cases[] = {
        {std::nullopt, defaultBlue},
        {QStringLiteral(""), defaultBlue},
        {QStringLiteral("sky"), defaultBlue},
        {QStringLiteral("Mint"), defaultBlue}, // names are written exactly
        {QStringLiteral("mint"), rgb(0.21, 0.76, 0.55)},
        {QStringLiteral("violet"), rgb(0.72, 0.62, 0.86)},
        {QStringLiteral("peach"), rgb(1.0, 0.71, 0.05)},
        {QStringLiteral("pink"), rgb(1.0, 0.35, 0.36)},
        {QStringLiteral("green"), rgb(0.67, 0.81, 0.30)},
        {QStringLiteral("#ff8000"), rgb(1.0, 128.0 / 255, 0)},
        {QStringLiteral("#FF8000"), rgb(1.0, 128.0 / 255, 0)},
        {QStringLiteral("#12345"), defaultBlue},
        {QStringLiteral("#1234567"), defaultBlue},
        {QStringLiteral("#GG0000"), defaultBlue},
        {QStringLiteral("#+12345"), defaultBlue},
        {QStringLiteral("#１２３４５６"), defaultBlue}, // digits of another script
        {QStringLiteral("ff8000"), defaultBlue},
    };
    for (const auto& [value, colour] : cases) {
        const QColor drawn = projectDisplayColor(value);
        EXPECT_EQ(drawn.rgba(), colour.rgba()) << value.value_or(QStringLiteral("(none)")).toStdString();
    }
}

TEST(ProjectColors, ChipEdgeAndFillBlendTowardsBlackAndWhite) {
    const QColor colour = rgb(0.4, 0.6, 1.0);
    EXPECT_EQ(projectChipEdge(colour).rgba(), rgb(0.2, 0.3, 0.5).rgba());
    EXPECT_EQ(projectChipFill(colour, true).rgba(), rgb(0.73, 0.82, 1.0).rgba());
    EXPECT_EQ(projectChipFill(colour, false).rgba(), rgb(0.892, 0.928, 1.0).rgba());

    // A colour that cannot be read stands for the desktop's blue.
    const QColor blue = rgb(0, 122.0 / 255, 1.0);
    EXPECT_EQ(projectChipEdge(QColor()).rgba(), projectChipEdge(blue).rgba());
    EXPECT_EQ(projectChipFill(QColor(), false).rgba(), projectChipFill(blue, false).rgba());
    EXPECT_EQ(projectChipEdge(QColor()).alpha(), 255);
}
