/*
 * Sets up a sorting page over a scripted view model with two waiting files and one project, for
 * the tests of the page's parts. A test acts on a part, then uses answerMove to play the engine's
 * replies, so each moment between request and answer can be checked. The page is given a raw
 * pointer to the view model and must go first: SetUp replaces the page before the view model, and
 * the members are declared in the order that destroys the page first.
 */
#pragma once

#include "app/pages/sorting/sorting_page.h"

#include "../../view_model/view_model_harness.h"

#include <gtest/gtest.h>

#include <memory>

namespace kivo::testing {

inline Classification waiting(const QString& path, ConfidenceState state, Category category = Category::reference) {
    const FilePath url = FilePath::absolute(path);
    Classification file;
    file.file = FileRecord{url, url.parent(), FileIdentity{1, 7, 10, Instant{0}}, std::nullopt, std::nullopt};
    file.state = state;
    file.category = category;
    return file;
}

// The sorting page over a live run: a.png, suggested for Lumen, on top of b.png.
class SortingPageTest : public ViewModelTest {
protected:
    void SetUp() override {
        page = std::make_unique<SortingPage>();
        viewModel = started();
        lumen.aliases = QStringList{"LM"};
        // A file with no idea comes before a ready one in the deck, which puts a.png on top. Its
        // candidate with score 3 makes Lumen the suggestion.
        Classification a = waiting("/in/a.png", ConfidenceState::noIdea, Category::working);
        a.candidates.push_back(Candidate{lumen.id, 3, {}});
        snapshot.state.projects = {lumen};
        snapshot.files = {a, waiting("/in/b.png", ConfidenceState::ready, Category::assets)};
        viewModel->apply(snapshot);
        page->setClock([this] { return now; });
        page->setViewModel(viewModel.get());
    }

    // The engine's answers to the move `choose` asked for: the plan, then its checks.
    void answerMove(const QString& source, bool passes) {
        // The request for a plan must be the latest scripted call, so call this straight after
        // choosing. Answering it brings the request for checks as the next call.
        const size_t call = script->calls.size() - 1;
        const OperationPlan plan = planOf({fileMove(source, QStringLiteral("/p/Lumen/x.png"))});
        script->answer(call, plan);
        const OperationPlan& asked = script->arguments<OperationPlan>(call + 1);
        script->answer(call + 1, passes ? passing(asked) : blocking(asked, 0, QStringLiteral("Destination exists.")));
    }

    // Frames as the page would measure them.
    void measureWith(bool tile, bool deck) {
        // The page emits measure when it needs frames, and they are set during that signal. The
        // page is also the context object, so the connection ends with it.
        QObject::connect(page.get(), &SortingPage::measure, page.get(), [this, tile, deck] {
            if (tile) page->setFolderFrame(uuidText(lumen.id), QRectF(400, 100, 80, 60));
            page->setDeckBounds(deck ? QRectF(0, 0, 200, 300) : QRectF());
        });
    }

    std::unique_ptr<KivoViewModel> viewModel;
    Project lumen = Project::make("Lumen", FilePath::absolute("/p/Lumen"));
    Snapshot snapshot = liveRun();
    std::unique_ptr<SortingPage> page;
};

} // namespace kivo::testing
