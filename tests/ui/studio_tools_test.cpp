/*
 * Pins the fixed facts about the studio's tools. Title, symbol and tone are asked of StudioTools
 * by enum value, while the toolbox order and the preview flags are asked of StudioToolsQml, which
 * takes section names as strings.
 */
#include "ui/support/studio_tools.h"

#include "ui/support/kivo_palette.h"

#include "core/base/json_codec.h"

#include <gtest/gtest.h>

#include <set>

using namespace kivo;

TEST(StudioToolsTest, EveryToolHasItsTitleSymbolAndTone) {
    const Palette& palette = Palette::colours();
    struct Case {
        StudioSection section;
        const char* title;
        const char* symbol;
        QColor tone;
    };
    // Tones are read from the shared palette, so a recoloured palette still passes, but giving a
    // section another palette entry fails. A section without a row here goes unchecked.
    const std::vector<Case> cases{
        {StudioSection::timeline, "Tệp trong dự án", "square.grid.2x2.fill", palette.mint},
        {StudioSection::groups, "Nhóm tệp (Post)", "folder.badge.gearshape", palette.mint},
        {StudioSection::sessions, "Phiên làm việc", "clock.fill", palette.peach},
        {StudioSection::versions, "Phiên bản", "square.stack.3d.up.fill", palette.lime},
        {StudioSection::references, "Bộ sưu tập", "bookmark.fill", palette.rose},
        {StudioSection::delivery, "Bàn giao", "shippingbox.fill", palette.lime},
        {StudioSection::rules, "Quy tắc", "slider.horizontal.3", palette.mint},
        {StudioSection::rename, "Đổi tên", "pencil.line", palette.peach},
        {StudioSection::forgotten, "Tệp lâu chưa dùng", "moon.zzz.fill", palette.aqua},
        {StudioSection::ai, "Gợi ý AI", "sparkles", palette.aqua},
        {StudioSection::duplicates, "Tệp trùng", "square.on.square", palette.rose},
    };
    for (const Case& c : cases) {
        const std::string name = json::rawValue(c.section).toStdString();
        EXPECT_EQ(StudioTools::toolTitle(c.section), QString::fromUtf8(c.title)) << name;
        EXPECT_EQ(StudioTools::toolSymbol(c.section), c.symbol) << name;
        EXPECT_EQ(StudioTools::toolTone(c.section), c.tone) << name;
    }
}

TEST(StudioToolsTest, TheToolboxListsEachToolOnceInItsOwnOrder) {
    StudioToolsQml tools;
    EXPECT_EQ(tools.toolboxOrder(),
              (QStringList{"Timeline", "Subjob Groups", "Batch Rename", "Duplicates", "Delivery", "AI Suggestions",
                           "References", "Sessions", "Versions", "Rules", "Forgotten"}));
    // Names match exactly: "Timeline" is a section and "timeline" is not. An unknown name yields
    // an empty title or an invalid colour, not an error.
    EXPECT_EQ(tools.toolTitle("timeline"), QString());
    EXPECT_FALSE(tools.toolTone("Nope").isValid());
    // A set counts distinct names, so a repeated one could not make up the number: 11 sections
    // less the three without a preview leave 8.
    std::set<QString> previews;
    for (const QString& section : tools.toolboxOrder()) {
        if (tools.showsPreview(section)) previews.insert(section);
    }
    EXPECT_EQ(previews.size(), 8u);
    EXPECT_FALSE(previews.contains("Rules") || previews.contains("AI Suggestions") || previews.contains("Duplicates"));
}
