/*
 * Tests which sub-folder name applies to the top card. A typed name wins over the label detected
 * in the file name; with neither, there is no sub-folder. The cross suppresses the detected label
 * as well, by remembering the card's fingerprint, and opening the editor lifts that again. Each
 * test puts one file on the deck and then drives the sub-folder object through its editor calls.
 */
#include "sorting_page_fixture.h"

#include <QSignalSpy>

using namespace kivo;
using namespace kivo::testing;

// The deck card's sub-folder line over a top card whose name holds the label "Post15" or none.

class SortingSubfolderTest : public SortingPageTest {
protected:
    // Replaces the whole deck with one file. A failed ASSERT here leaves this helper only, and the
    // calling test carries on.
    void show(const QString& path) {
        Classification file = waiting(path, ConfidenceState::noIdea);
        file.candidates.push_back(Candidate{lumen.id, 3, {}});
        snapshot.files = {file};
        viewModel->apply(snapshot);
        ASSERT_EQ(page->card()->topPath(), path);
    }
    // Keeps "no sub-folder" (nullopt) apart from a sub-folder with some text, so one comparison
    // checks both the flag and the name.
    std::optional<QString> active() const {
        return page->subfolder()->hasActiveSubfolder()
                   ? std::optional<QString>(page->subfolder()->activeSubfolderText())
                   : std::nullopt;
    }
    bool editing() const { return page->subfolder()->isEditingSubfolder(); }
};

TEST_F(SortingSubfolderTest, TheButtonOpensTheEditorOnTheDetectedLabelOrTheExample) {
    struct Case {
        const char* path;
        const char* typed;
    };
    for (const Case& c : {Case{"/in/a.png", "post-15"}, Case{"/in/Lumen post 15.png", "Post15"}}) {
        show(QString::fromUtf8(c.path));
        // The cross first, so that the button shows for either file.
        page->subfolder()->dropSubfolder();
        ASSERT_EQ(active(), std::nullopt) << c.path;
        ASSERT_EQ(page->subfolder()->clearedFingerprint(), page->card()->topFingerprint());
        page->subfolder()->startSubfolder();
        EXPECT_TRUE(editing()) << c.path;
        EXPECT_EQ(page->subfolder()->customSubfolder(), QString::fromUtf8(c.typed)) << c.path;
        EXPECT_EQ(page->subfolder()->clearedFingerprint(), QString()) << c.path;
        EXPECT_EQ(active(), QString::fromUtf8(c.typed)) << c.path;
        page->subfolder()->closeSubfolderEditor();
        EXPECT_FALSE(editing());
        // Empties the field so that the first pass's "post-15" can't stand in for the label
        // expected in the second.
        page->subfolder()->setCustomSubfolder(QString());
    }
}

TEST_F(SortingSubfolderTest, PencilEditsTheShownNameAndTheCrossGroupsNothing) {
    show("/in/Lumen post 15.png");
    EXPECT_EQ(active(), "Post15");
    page->subfolder()->renameSubfolder();
    EXPECT_TRUE(editing());
    EXPECT_EQ(page->subfolder()->customSubfolder(), "Post15");
    page->subfolder()->setCustomSubfolder(" Post 16 ");
    page->subfolder()->closeSubfolderEditor();
    // Stored as typed: the engine formats the folder name when it plans the move.
    EXPECT_EQ(active(), " Post 16 ");
    // Unlike emptying the field, this doesn't fall back to "Post15": the detected label is dropped
    // along with the typed name.
    page->subfolder()->dropSubfolder();
    EXPECT_EQ(page->subfolder()->customSubfolder(), QString());
    EXPECT_EQ(active(), std::nullopt);
    EXPECT_FALSE(editing());
}

TEST_F(SortingSubfolderTest, EmptyingTheFieldFallsBackToTheDetectedLabelOrNone) {
    struct Case {
        const char* path;
        std::optional<QString> fallback;
    };
    for (const Case& c : {Case{"/in/Lumen post 15.png", QString("Post15")}, Case{"/in/a.png", std::nullopt}}) {
        show(QString::fromUtf8(c.path));
        page->subfolder()->startSubfolder();
        page->subfolder()->setCustomSubfolder("x");
        EXPECT_EQ(active(), "x");
        // An empty field means "nothing typed", not "no sub-folder", so the label returns where
        // there is one. The editor stays open meanwhile.
        page->subfolder()->setCustomSubfolder(QString());
        EXPECT_EQ(active(), c.fallback) << c.path;
        EXPECT_TRUE(editing()) << c.path;
        page->subfolder()->closeSubfolderEditor();
    }
}
