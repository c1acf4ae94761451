#include "sorting_page_fixture.h"

#include <QSignalSpy>

#include <functional>

using namespace kivo;
using namespace kivo::testing;

// A page handed another view model follows that one's features: a change of the old one's reaches no
// part, and what a part does goes to the new one.
TEST_F(SortingPageTest, AnotherViewModelReplacesTheFeaturesThePartsFollow) {
    const std::unique_ptr<KivoViewModel> first = std::move(viewModel);
    viewModel = started();
    viewModel->apply(snapshot);
    page->setViewModel(viewModel.get());

    struct Case {
        const char* name;
        // Announces a change of one feature of `model`.
        std::function<void(KivoViewModel& model)> announce;
        // Hears the part that shows it.
        std::function<std::unique_ptr<QSignalSpy>(SortingPage& page)> hear;
    };
    const Case cases[] = {
        {"the Trash's undo", [](KivoViewModel& model) { Q_EMIT model.trash()->canUndoChanged(); },
         [](SortingPage& page) { return std::make_unique<QSignalSpy>(page.trash(), &SortingTrash::canUndoChanged); }},
        {"the session's start", [](KivoViewModel& model) { Q_EMIT model.sorting()->startedChanged(); },
         [](SortingPage& page) { return std::make_unique<QSignalSpy>(page.header(), &SortingHeader::startedChanged); }},
        {"the tray's checks", [](KivoViewModel& model) { Q_EMIT model.quickMove()->checksChanged(); },
         [](SortingPage& page) { return std::make_unique<QSignalSpy>(page.review(), &SortingReview::changed); }},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<QSignalSpy> heard = c.hear(*page);
        c.announce(*first);
        EXPECT_EQ(heard->count(), 0) << c.name << " of the old view model";
        c.announce(*viewModel);
        EXPECT_GT(heard->count(), 0) << c.name << " of the new view model";
    }

    page->pills()->choose("Ready");
    page->checks()->openSettings();
    EXPECT_EQ(viewModel->sorting()->filter(), "Ready");
    EXPECT_EQ(viewModel->navigation()->page(), Page::settings);
    EXPECT_EQ(first->sorting()->filter(), "All");
    EXPECT_NE(first->navigation()->page(), Page::settings);
}
