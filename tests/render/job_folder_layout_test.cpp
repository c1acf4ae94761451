/*
 * Pins the numbers by which up to three cards are fanned out, at rest and hovered, and how fewer
 * cards share the places of three. The expected values are literals, so a change to the layout has
 * to be made here too.
 */
#include "render/job_folder_layout.h"

#include <gtest/gtest.h>

#include <string>

using namespace kivo;

namespace {

void expectCard(const JobFolderLayout::Card& card, const JobFolderLayout::Card& expected, const std::string& name) {
    EXPECT_NEAR(card.width, expected.width, 1e-9) << name;
    EXPECT_NEAR(card.height, expected.height, 1e-9) << name;
    EXPECT_NEAR(card.angle, expected.angle, 1e-9) << name;
    EXPECT_NEAR(card.x, expected.x, 1e-9) << name;
    EXPECT_NEAR(card.y, expected.y, 1e-9) << name;
}

} // namespace

TEST(JobFolderLayout, ThreeCardsAtRestAndHovered) {
    const struct {
        int index;
        bool hovered;
        JobFolderLayout::Card expected;
    } cases[] = {
        {0, false, {0.34, 0.63, -11, -0.195, -0.265}}, {1, false, {0.39, 0.63, 3, 0, -0.285}},
        {2, false, {0.34, 0.53, 16, 0.195, -0.265}},   {0, true, {0.34, 0.63, -25, -0.25, -0.335}},
        {1, true, {0.39, 0.63, 0, 0, -0.36}},          {2, true, {0.34, 0.53, 25, 0.25, -0.335}},
    };
    for (const auto& [index, hovered, expected] : cases) {
        expectCard(JobFolderLayout::card(3, index, hovered), expected,
                   "card " + std::to_string(index) + (hovered ? " hovered" : " at rest"));
    }
}

TEST(JobFolderLayout, FewerCardsCentreOnTheMiddle) {
    // One card stands in the middle, leaning as the first card does.
    expectCard(JobFolderLayout::card(1, 0, false), {0.34, 0.63, -11, 0, -0.265}, "one card at rest");
    // Hovering takes the angle and height of the middle place, 0 and -0.36, while the card keeps
    // the first card's size.
    expectCard(JobFolderLayout::card(1, 0, true), {0.34, 0.63, 0, 0, -0.36}, "one card hovered");
    // Two cards sit half a place either side of the middle.
    expectCard(JobFolderLayout::card(2, 0, false), {0.34, 0.63, -11, -0.0975, -0.265}, "first of two");
    // At rest only x depends on how many cards there are: 0.0975 is half of 0.195.
    expectCard(JobFolderLayout::card(2, 1, false), {0.39, 0.63, 3, 0.0975, -0.285}, "second of two");
    // Hovered, the angle follows the place too. Halfway between the middle and right places gives
    // 12.5 from 0 and 25, and -0.3475 from -0.36 and -0.335.
    expectCard(JobFolderLayout::card(2, 1, true), {0.39, 0.63, 12.5, 0.125, -0.3475}, "second of two hovered");
}

TEST(JobFolderLayout, AtMostThreeCards) {
    const struct {
        int files;
        // A negative count gives no cards, and five files still give three.
        int cards;
    } cases[] = {{-1, 0}, {0, 0}, {1, 1}, {2, 2}, {3, 3}, {5, 3}};
    for (const auto& [files, cards] : cases) {
        EXPECT_EQ(JobFolderLayout::cardCount(files), cards) << files << " files";
    }
}
