/*
 * Checks how dropped URLs become either one local file path or a message for the user. The first
 * test calls TileDrop::of alone; the others drop through the view model's sorting part on a
 * scripted engine. There an engine call stays open until the test answers it by its index, which
 * lets a test drop again while the first drop is still in progress.
 */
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
    // An outcome holds either the file or the message, never both. The host "localhost" counts as
    // this computer, while any other host makes the item foreign. The byte FF cannot occur in
    // UTF-8, so that name has no text form and is turned down instead of being altered.
    const struct {
        const char* name;
        QList<QUrl> items;
        bool busy;
        TileDrop outcome;
    } cases[] = {
        {"one file",
         {QUrl("file:///home/an/Menu.pdf")},
         false,
         {FilePath::absolute("/home/an/Menu.pdf"), std::nullopt}},
        {"a Vietnamese name in escapes",
         {QUrl("file:///home/an/B%E1%BA%A3n%20v%E1%BA%BD.png")},
         false,
         {FilePath::absolute(QStringLiteral("/home/an/Bản vẽ.png")), std::nullopt}},
        {"localhost",
         {QUrl("file://localhost/home/an/a.png")},
         false,
         {FilePath::absolute("/home/an/a.png"), std::nullopt}},
        {"nothing", {}, false, {std::nullopt, oneAtATime}},
        {"two files", {QUrl("file:///a.png"), QUrl("file:///b.png")}, false, {std::nullopt, oneAtATime}},
        {"one file while busy", {QUrl("file:///a.png")}, true, {std::nullopt, oneAtATime}},
        {"a web address", {QUrl("http://example.com/a.png")}, false, {std::nullopt, notAFile}},
        {"a file on another machine", {QUrl("file://server/share/a.png")}, false, {std::nullopt, notAFile}},
        {"a name that is no UTF-8", {QUrl::fromEncoded("file:///home/an/%FF.png")}, false, {std::nullopt, notAFile}},
        {"an item that gave no URL", {QUrl()}, false, {std::nullopt, notAFile}},
    };
    for (const auto& [name, items, busy, outcome] : cases) {
        EXPECT_EQ(TileDrop::of(items, busy), outcome) << name;
    }
}

TEST_F(ViewModelTest, TheDropTileHandsOnlyAFileOnAndSaysWhyOtherwise) {
    auto viewModel = started();
    viewModel->sorting()->dropUrls({QUrl("file://server/share/a.png")});
    EXPECT_EQ(viewModel->error(), notAFile);
    EXPECT_TRUE(script->calls.empty()) << "nothing of another machine reaches the engine";

    // The old message is cleared first, so the check below proves that an accepted drop sets none
    // of its own.
    viewModel->setError(std::nullopt);
    viewModel->sorting()->dropUrls({QUrl("file:///in/Menu.pdf")});
    EXPECT_FALSE(viewModel->error().has_value());
    ASSERT_EQ(script->methods(), QStringList{"dropped"});
    EXPECT_EQ(script->arguments<FilePath>(0), FilePath::absolute("/in/Menu.pdf"));

    // The first drop is still being taken in.
    viewModel->sorting()->dropUrls({QUrl("file:///in/Other.pdf")});
    // Call 0 has no answer yet, so the view model is busy and a valid file is refused with the
    // message for several files. The call count stays at 1.
    EXPECT_EQ(viewModel->error(), oneAtATime);
    EXPECT_EQ(script->calls.size(), 1u);
}

TEST_F(ViewModelTest, ADroppedFileIsPinnedAtTheTopOfTheSortingPage) {
    auto viewModel = started();
    const FilePath url = FilePath::absolute("/in/Menu.pdf");
    Classification dropped;
    dropped.file = FileRecord{url, url.parent(), FileIdentity{1, 2, 3, Instant{4}}, std::nullopt, std::nullopt};
    const QString fingerprint = dropped.file.fingerprint();
    // Everything is set so that the dropped file would stay out of sight: its fingerprint is
    // skipped, a filter is on and another page is open. The drop has to undo all three.
    viewModel->sorting()->setSkipped({fingerprint, QStringLiteral("other")});
    viewModel->sorting()->setFilter(QStringLiteral("Ready"));
    viewModel->navigation()->setPage(Page::studio);

    viewModel->sorting()->drop(url);
    // The second drop comes while the first is unanswered, so just one call may be recorded.
    viewModel->sorting()->drop(url);
    ASSERT_EQ(script->methods(), QStringList{"dropped"});
    // Answering call 0 lets the view model go on at once and record call 1, which takes two empty
    // lists. Its snapshot completes the drop.
    script->answer(0, dropped);
    EXPECT_EQ((script->arguments<std::pair<QStringList, QStringList>>(1)), std::pair(QStringList{}, QStringList{}));
    script->answer(1, Snapshot{});
    EXPECT_EQ(viewModel->sorting()->filter(), QStringLiteral("All"));
    // Only the dropped file leaves the skipped set; the unrelated entry stays.
    EXPECT_EQ(viewModel->sorting()->skipped(), std::set<QString>{QStringLiteral("other")});
    EXPECT_EQ(viewModel->sorting()->pinnedFingerprint(), fingerprint);
    EXPECT_EQ(viewModel->navigation()->page(), Page::overview);
    EXPECT_FALSE(viewModel->busy());

    // The page is changed again so that a refused drop can be seen to leave it alone. The refusal
    // goes to index 2 because the first drop made calls 0 and 1.
    viewModel->navigation()->setPage(Page::studio);
    viewModel->sorting()->drop(url);
    script->refuse(2, QStringLiteral("This file is ignored. Restore ignored files in Settings first."));
    EXPECT_EQ(viewModel->error(), QStringLiteral("This file is ignored. Restore ignored files in Settings first."));
    EXPECT_EQ(viewModel->navigation()->page(), Page::studio);
}
