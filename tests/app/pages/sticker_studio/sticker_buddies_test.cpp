/*
 * Drives the buddy commands of an opened studio and checks the stickers they leave in its design.
 * New bots land on one fixed perch, and the snap takes no id: it seats whatever the canvas has
 * selected, so each step leans on the selection left by the one before.
 */
#include "app/pages/sticker_studio/sticker_buddies.h"

#include "sticker_studio_fixture.h"

using namespace kivo;
using namespace kivo::testing;

TEST_F(StickerStudioTest, BuddiesLandOnThePerchAndTheSnapSeatsTheSelection) {
    auto opened = studio();
    opened->buddies()->setSelectedBotState("sleeping");
    opened->buddies()->add3DBotBuddy("alien");
    opened->buddies()->setSelectedBotState("default");
    opened->buddies()->add3DBotBuddy("alien");
    // This reference follows the live design, so each later back() reads the newest sticker
    // without asking for the design again.
    const auto& stickers = opened->design().stickers;
    ASSERT_EQ(stickers.size(), 2u);
    for (const FolderStickerItem& avatar : stickers) {
        EXPECT_EQ(avatar.buddyID, "bot_alien");
        EXPECT_EQ(avatar.stickerKind, "buddy");
        EXPECT_EQ(avatar.x, -70);
        EXPECT_EQ(avatar.y, 110);
        EXPECT_EQ(avatar.rotation, 0);
        EXPECT_EQ(avatar.scale, 1.0);
    }
    // A copy takes over the other's id, the one field allowed to differ, so whole-value equality
    // also covers fields the loop never names.
    FolderStickerItem second = stickers[1];
    second.id = stickers[0].id;
    EXPECT_EQ(second, stickers[0]) << "the mood never reaches the sticker";
    EXPECT_EQ(opened->canvas()->selectedStickerId(), uuidText(stickers[1].id));

    opened->buddies()->addKivoMascotBuddy("kivo_happy");
    EXPECT_EQ(stickers.back().buddyID, "kivo_happy");
    EXPECT_EQ(stickers.back().rotation, -4);
    // The mascot arrives tilted by -4, so the turn to 0 can only come from the snap.
    opened->buddies()->snapSelectedBuddyToTab();
    EXPECT_EQ(stickers.back().rotation, 0);
    EXPECT_EQ(stickers.back().scale, 1.05);
    EXPECT_EQ(stickers.back().x, -70);

    opened->buddies()->addCompanionBuddy("ghost", "👻");
    EXPECT_EQ(stickers.back().buddyID, "ghost");
    EXPECT_EQ(stickers.back().emoji, "👻");

    opened->emoji()->addEmojiSticker("⭐");
    const Uuid star = stickers.back().id;
    // The snap is not limited to buddies: a selected emoji sticker goes to (-70, 110) too and
    // stays selected.
    opened->buddies()->snapSelectedBuddyToTab();
    EXPECT_EQ(stickers.back().x, -70);
    EXPECT_EQ(stickers.back().y, 110);
    EXPECT_EQ(opened->canvas()->selectedStickerId(), uuidText(star));

    opened->canvas()->clearSelection();
    // This has to be a copy, since a reference would compare the design with itself.
    const StickerDesign before = opened->design();
    opened->buddies()->snapSelectedBuddyToTab();
    opened->buddies()->setSelectedBotType("ghost");
    opened->buddies()->setSelectedBotState("working");
    EXPECT_EQ(opened->design().stickers, before.stickers);
    EXPECT_EQ(opened->design().selectedStickerID, std::nullopt);
    EXPECT_TRUE(saves().empty());
}
