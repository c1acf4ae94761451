/*
 * Runs the sticker commands against a scripted random source that answers with one end of each
 * range, so the random placement becomes exact numbers. The table from commands() pairs a command
 * with the draws it must ask for, the placement at either end and the fields that stay fixed. The
 * same table, run with the system source, shows that ids do not repeat. The remaining tests cover
 * the text fallbacks and the two operations that take a whole design and return a changed one.
 */
#include "core/stickers/sticker_commands.h"

#include "support/scripted_random_source.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

using namespace kivo;
using kivo::testing::ScriptedRandomSource;
using End = ScriptedRandomSource::End;

namespace {

// The part of a sticker that may depend on the draws; it is compared apart from the fixed fields.
struct Placement {
    double x;
    double y;
    double rotation;
};

// One row of the table. `add` takes the random source as an argument, so the same row can run with
// scripted or real draws.
struct Command {
    const char* name;
    std::function<FolderStickerItem(RandomSource&)> add;
    // The draws, in the order they must be asked for.
    std::deque<QString> draws;
    // The expected placement when every draw gives its lower end; a coordinate that is not drawn
    // has the same value in both placements.
    Placement lowest;
    Placement highest;
    // The fixed fields the sticker must carry.
    FolderStickerItem expected;
};

// Starts from a default sticker and sets only what `fill` names, so a field the command sets
// unexpectedly shows up as a difference from the default.
FolderStickerItem fields(std::function<void(FolderStickerItem&)> fill) {
    FolderStickerItem sticker;
    fill(sticker);
    return sticker;
}

// The order of the draws is part of each row and is not the same everywhere: "emoji" draws x, then
// the rotation (-16 to 16), then y (-10 to 40), while "label" draws x, y, rotation. Swapping two
// draws in a command therefore fails its row even if the ranges are right.
std::vector<Command> commands() {
    // The length is given because the bytes contain a zero: 4 marker bytes, 24 of text and 2 at
    // the end make 30. Without it the array would stop at the zero, after 28.
    const QByteArray jpeg("\xFF\xD8\xFF\xE0 not decoded, kept as is\x00\x01", 30);
    return {
        {"label",
         [](RandomSource& r) { return StickerCommands::dymoLabel(r, "  abc  ", "#E63946"); },
         {"uniform -20 20", "uniform -10 30", "uniform -8 8"},
         {-20, -10, -8},
         {20, 30, 8},
         fields([](FolderStickerItem& s) {
             // The spaces around the text stay; the command does not trim what it is given.
             s.badgeText = "  abc  ";
             s.badgeColor = "#E63946";
             s.hasWhiteBorder = false;
             s.stickerKind = "dymo";
         })},
        {"washi",
         [](RandomSource& r) { return StickerCommands::washiTape(r, "caution", "CAUTION ⚠️"); },
         {"uniform -30 30", "uniform -20 20", "uniform -14 14"},
         {-30, -20, -14},
         {30, 20, 14},
         fields([](FolderStickerItem& s) {
             // The two arguments go to different fields: the shown text here, the pattern's key
             // into washiPattern below.
             s.badgeText = "CAUTION ⚠️";
             s.hasWhiteBorder = false;
             s.stickerKind = "washi";
             s.washiPattern = "caution";
         })},
        {"badge",
         [](RandomSource& r) { return StickerCommands::badge(r, "HOT 🔥", "pink"); },
         {"uniform -25 25", "uniform -10 30", "uniform -10 10"},
         {-25, -10, -10},
         {25, 30, 10},
         fields([](FolderStickerItem& s) {
             s.badgeText = "HOT 🔥";
             s.badgeColor = "pink";
         })},
        {"emoji",
         [](RandomSource& r) { return StickerCommands::emoji(r, "🐱"); },
         {"uniform -30 30", "uniform -16 16", "uniform -10 40"},
         {-30, -10, -16},
         {30, 40, 16},
         fields([](FolderStickerItem& s) { s.emoji = "🐱"; })},
        {"picture",
         [jpeg](RandomSource& r) { return StickerCommands::customPicture(r, jpeg); },
         {"uniform -8 8"},
         {0, 10, -8},
         {0, 10, 8},
         fields([jpeg](FolderStickerItem& s) { s.customImageData = jpeg; })},
        {"newest picture",
         [](RandomSource& r) { return StickerCommands::recentPolaroid(r, "PNG", " ", "pin"); },
         {"uniform -30 30", "uniform -10 20", "uniform -10 10"},
         {-30, -10, -10},
         {30, 20, 10},
         fields([](FolderStickerItem& s) {
             s.customImageData = "PNG";
             s.stickerKind = "polaroid";
             // A caption of one space is kept as it is, not taken for an empty one.
             s.polaroidCaption = " ";
             s.polaroidClip = "pin";
         })},
        {"picked polaroid",
         [jpeg](RandomSource& r) { return StickerCommands::pickedPolaroid(r, jpeg, "Final", "tape"); },
         {"uniform -8 8"},
         {0, 10, -8},
         {0, 10, 8},
         fields([jpeg](FolderStickerItem& s) {
             s.customImageData = jpeg;
             s.stickerKind = "polaroid";
             s.polaroidCaption = "Final";
             s.polaroidClip = "tape";
         })},
        {"avatar",
         [](RandomSource&) { return StickerCommands::avatarBuddy("alien"); },
         {},
         {-70, 110, 0},
         {-70, 110, 0},
         fields([](FolderStickerItem& s) {
             s.stickerKind = "buddy";
             // The command puts "bot_" before the type it is given, whereas the mascot command
             // below stores its argument unchanged.
             s.buddyID = "bot_alien";
         })},
        {"mascot picture",
         [](RandomSource&) { return StickerCommands::mascotBuddy("kivo_happy"); },
         {},
         {-70, 110, -4},
         {-70, 110, -4},
         fields([](FolderStickerItem& s) {
             s.stickerKind = "buddy";
             s.buddyID = "kivo_happy";
         })},
        {"companion",
         [](RandomSource& r) { return StickerCommands::companionBuddy(r, "ghost", "👻"); },
         {"uniform -50 50", "uniform 30 90", "uniform -8 8"},
         {-50, 30, -8},
         {50, 90, 8},
         fields([](FolderStickerItem& s) {
             s.emoji = "👻";
             // The one row that sets a scale; the others leave it at the sticker's default.
             s.scale = 1.05;
             s.stickerKind = "buddy";
             s.buddyID = "ghost";
         })},
    };
}

} // namespace

TEST(StickerCommands, BuildEveryFieldAndReachBothEndsOfEachRange) {
    for (const Command& command : commands()) {
        for (const End end : {End::lower, End::upper}) {
            // Made anew for each end, so both runs start with the full list of draws.
            ScriptedRandomSource random(end, command.draws);
            const FolderStickerItem sticker = command.add(random);
            // Catches a command that asks for fewer draws than its row lists.
            EXPECT_TRUE(random.exhausted()) << command.name;
            const Placement& at = end == End::lower ? command.lowest : command.highest;
            EXPECT_EQ(sticker.x, at.x) << command.name;
            EXPECT_EQ(sticker.y, at.y) << command.name;
            EXPECT_EQ(sticker.rotation, at.rotation) << command.name;

            // Everything but the id and the placement is fixed.
            FolderStickerItem rest = sticker;
            // The id is new for every sticker, so it is copied over, and the placement already
            // checked above is set back to 0. What is left must equal the expected sticker in
            // full.
            rest.id = command.expected.id;
            rest.x = rest.y = rest.rotation = 0;
            EXPECT_EQ(rest, command.expected) << command.name;
            EXPECT_EQ(sticker.scale, command.expected.scale) << command.name;
        }
    }
}

TEST(StickerCommands, EveryStickerHasANewId) {
    kivo::SystemRandomSource random;
    std::set<Uuid> ids;
    for (int i = 0; i < 3; ++i) {
        for (const Command& command : commands()) ids.insert(command.add(random).id);
    }
    // A repeated id would shrink the set: ten commands run three times must leave 30.
    EXPECT_EQ(ids.size(), 3 * commands().size());
}

TEST(StickerCommands, TheLabelFallsBackToTheProjectNameOnlyWhenNothingIsTyped) {
    struct Case {
        QString input;
        QString text;
    };
    // Only the empty text falls back to the project name; a single space counts as typed.
    const Case cases[] = {{"", "Atlas Print"}, {"  abc  ", "  abc  "}, {" ", " "}, {"draft", "draft"}};
    for (const Case& c : cases) {
        EXPECT_EQ(StickerCommands::dymoLabelText(c.input, "Atlas Print"), c.text) << c.input.toStdString();
    }
}

TEST(StickerCommands, ThePolaroidCaptionIsTheTypedTextOrElseTheFileNameWithoutItsLastExtension) {
    struct Case {
        QString input;
        QString fileName;
        QString caption;
    };
    // Only the last extension goes, so "a.b.png" gives "a.b". In ".png" the only dot is the first
    // character, and cutting there would leave nothing, so the name stays whole.
    const Case cases[] = {{"Post 15", "a.b.png", "Post 15"}, {"   ", "a.b.png", "   "}, {"", "a.b.png", "a.b"},
                          {"", "Cover.JPEG", "Cover"},       {"", "scan", "scan"},      {"", ".png", ".png"}};
    for (const Case& c : cases) {
        EXPECT_EQ(StickerCommands::polaroidCaption(c.input, c.fileName), c.caption)
            << c.input.toStdString() << " / " << c.fileName.toStdString();
    }
}

TEST(StickerCommands, TheSnapSeatsWhateverIsSelectedOnThePerchAndKeepsTheSelection) {
    StickerDesign design;
    FolderStickerItem emoji;
    emoji.emoji = "⭐";
    // None of the four placement values equals the one the snap gives, so each must really be
    // changed for the test to pass.
    emoji.x = 12;
    emoji.y = -40;
    emoji.rotation = 14;
    emoji.scale = 1.6;
    FolderStickerItem other = emoji;
    // A copy carries the id along; without a new one the selection below would fit both stickers.
    other.id = newUuid();
    design.stickers = {emoji, other};

    EXPECT_EQ(StickerCommands::snappedToPerch(design), design) << "nothing selected";
    design.selectedStickerID = newUuid();
    // An id that matches no sticker changes nothing, and the stale selection itself is left in
    // place too.
    EXPECT_EQ(StickerCommands::snappedToPerch(design), design) << "a selected id that is gone";

    design.selectedStickerID = other.id;
    const StickerDesign snapped = StickerCommands::snappedToPerch(design);
    // The sticker that is not selected keeps its placement, though it started out the same as the
    // moved one.
    EXPECT_EQ(snapped.stickers[0], emoji);
    const FolderStickerItem& moved = snapped.stickers[1];
    EXPECT_EQ(moved.x, -70);
    EXPECT_EQ(moved.y, 110);
    EXPECT_EQ(moved.rotation, 0);
    EXPECT_EQ(moved.scale, 1.05);
    EXPECT_EQ(moved.emoji, "⭐");
    EXPECT_EQ(snapped.selectedStickerID, other.id);
}

TEST(StickerCommands, AddingLaysTheStickerOnTopAndSelectsIt) {
    StickerDesign design;
    FolderStickerItem first;
    FolderStickerItem second;
    design.stickers = {first, second};
    // Another sticker is selected beforehand, so the check below shows the selection moving to the
    // added one.
    design.selectedStickerID = first.id;
    FolderStickerItem added;
    added.emoji = "⭐";

    const StickerDesign next = StickerCommands::adding(design, added);
    ASSERT_EQ(next.stickers.size(), 3u);
    // The end of the list is the top of the pile.
    EXPECT_EQ(next.stickers.back(), added);
    EXPECT_EQ(next.selectedStickerID, added.id);
    EXPECT_EQ(next.stickers.front(), first);
}
