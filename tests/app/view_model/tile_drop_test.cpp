#include "app/view_model/tile_drop.h"

#include "view_model_harness.h"

#include <gtest/gtest.h>

using namespace kivo;
using namespace kivo::testing;

namespace {

const QString oneAtATime = QStringLiteral("Mỗi lần chỉ thả một tệp nhé.");
const QString notAFile = QStringLiteral("Thả một tệp trên máy.");

} // namespace

TEST(TileDrop, OneFileOfThisComputerAtATime) {
    const struct {
        const char* name;
        QList<QUrl> items;
        bool busy;
        TileDrop outcome;
    } cases[] = {
        {"one file", {QUrl("file:///home/an/Menu.pdf")}, false,
         {true, FilePath::absolute("/home/an/Menu.pdf"), std::nullopt}},
        {"escapes are read", {QUrl("file:///home/an/Th%E1%BB%B1c%20%C4%91%C6%A1n.pdf")}, false,
         {true, FilePath::absolute(QStringLiteral("/home/an/Thực đơn.pdf")), std::nullopt}},
        {"localhost", {QUrl("file://localhost/home/an/a.png")}, false,
         {true, FilePath::absolute("/home/an/a.png"), std::nullopt}},
        {"nothing", {}, false, {false, std::nullopt, oneAtATime}},
        {"two files", {QUrl("file:///a.png"), QUrl("file:///b.png")}, false, {false, std::nullopt, oneAtATime}},
        {"one file while busy", {QUrl("file:///a.png")}, true, {false, std::nullopt, oneAtATime}},
        {"a web address", {QUrl("https://example.com/a.png")}, false, {true, std::nullopt, notAFile}},
        {"a file on another machine", {QUrl("file://server/share/a.png")}, false, {true, std::nullopt, notAFile}},
        {"a name that is no UTF-8", {QUrl::fromEncoded("file:///home/an/%FF.png")}, false,
         {true, std::nullopt, notAFile}},
        {"an empty item", {QUrl()}, false, {true, std::nullopt, notAFile}},
    };
    for (const auto& [name, items, busy, outcome] : cases) {
        EXPECT_EQ(TileDrop::of(items, busy), outcome) << name;
    }
}

TEST_F(ViewModelTest, TheDropTileHandsOnlyAFileOnAndSaysWhyOtherwise) {
    auto viewModel = started();
    EXPECT_TRUE(viewModel->dropOnTile({QUrl("https://example.com/a.png")})) << "taken, then found to be no file";
    EXPECT_EQ(viewModel->error(), notAFile);
    EXPECT_TRUE(script->calls.empty());

    viewModel->setError(std::nullopt);
    EXPECT_TRUE(viewModel->dropOnTile({QUrl("file:///in/Menu.pdf")}));
    EXPECT_FALSE(viewModel->error().has_value());
    ASSERT_EQ(script->methods(), QStringList{"dropped"});
    EXPECT_EQ(script->arguments<FilePath>(0), FilePath::absolute("/in/Menu.pdf"));

    // The first drop is still being taken in.
    EXPECT_FALSE(viewModel->dropOnTile({QUrl("file:///in/Other.pdf")}));
    EXPECT_EQ(viewModel->error(), oneAtATime);
    EXPECT_EQ(script->calls.size(), 1u);
}
