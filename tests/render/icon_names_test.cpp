/*
 * Checks that the SVG files named in the icon table exist on disk, and how a symbol missing from
 * the table is resolved: trailing dotted parts give way until a known name is left, with the
 * circle as the last resort.
 */
#include "render/icon_names.h"

#include <gtest/gtest.h>

#include <QFileInfo>

using namespace kivo;

TEST(IconMap, EveryMappedFileIsInstalled) {
    for (auto it = iconSymbolTable().cbegin(); it != iconSymbolTable().cend(); ++it) {
        EXPECT_TRUE(QFileInfo::exists(iconFolder() + '/' + it.value() + ".svg"))
            << it.key().toStdString() << " -> " << it.value().toStdString();
    }
}

TEST(IconMap, UnknownNamesFallBackToTheNearestKnownParent) {
    struct Case {
        const char* symbol;
        const char* file;
    };
    // "folder.fill.badge.questionmark" gives folder-fill and not folder, so the longest known
    // parent wins. "Folder" gives the circle, so case matters.
    for (const auto& c :
         {Case{"folder.fill", "folder-fill"}, Case{"folder.badge.person.crop", "folder"},
          Case{"folder.fill.badge.questionmark", "folder-fill"}, Case{"doc.on.doc.fill", "file-earmark"},
          Case{"tray.full.fill.badge", "inboxes-fill"}, Case{"nothing.like.this", "circle"}, Case{"", "circle"},
          Case{".", "circle"}, Case{"Folder", "circle"}}) {
        EXPECT_EQ(iconFileName(c.symbol), c.file) << c.symbol;
        // Drawn pictures ask for the known file only: the circle stands in for views alone.
        const std::optional<QString> known =
            QLatin1String(c.file) == QLatin1String("circle") ? std::nullopt : std::optional<QString>(c.file);
        EXPECT_EQ(knownIconFileName(c.symbol), known) << c.symbol;
    }
}
