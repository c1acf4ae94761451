#pragma once

#include "app/pages/studio/studio_page.h"

#include "../../view_model/view_model_harness.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

#include <functional>

namespace kivo::testing {

inline FileRecord documentFile(const QString& path) {
    const FilePath url = FilePath::absolute(path);
    static std::uint64_t inode = 500;
    return FileRecord{url, url.parent(), FileIdentity{1, ++inode, 2048, localTime(2024, 5, 9, 12, 0)}, std::nullopt,
                      std::nullopt};
}

// The rows a list holds, in order.
inline QVariantList rowsOf(const KeyedListModel& list) {
    QVariantList rows;
    for (int row = 0; row < list.count(); ++row) rows.append(list.get(row));
    return rows;
}

// The references, delivery and rules tools over the fake engine: every control that edits the studio
// document sends exactly one save, of the current document with only its own field changed.
class StudioDocumentTest : public ViewModelTest {
protected:
    void SetUp() override {
        panel = [this](const FolderPanel&) { return exportFolder; };
        viewModel = started();
        snapshot.state.projects = {lumen, orbit};
        snapshot.inventory = {documentFile("/p/Lumen/a.png"), documentFile("/p/Lumen/b.png"),
                              documentFile("/p/Lumen/c.pdf")};
        snapshot.inventoryProject = lumen.id;
        snapshot.studio.collections = {collection};
        snapshot.studio.checklists[uuidText(lumen.id)] = {item};
        snapshot.studio.categoryRules[uuidText(lumen.id)] = {{"psd", Category::assets}};
        snapshot.studio.exportGrants = {grant, otherGrant};
        viewModel->apply(snapshot);
        page = std::make_unique<StudioPage>();
        page->setViewModel(viewModel.get());
        page->appear();
        page->selectProject(lumen.id);
        answerAll();
    }

    // Answers every call still open with the engine's state, a save with the document it was given.
    void answerAll() {
        for (; answered < script->calls.size(); ++answered) {
            if (script->calls[answered].method() == "saveStudio") {
                snapshot.studio = script->arguments<StudioState>(answered);
            }
            script->answer(answered, snapshot);
            QCoreApplication::processEvents();
        }
    }

    // `action` sends exactly one save: of the document as it was, changed by `expected` alone (which
    // runs after the action, so that it can name what the action made).
    void expectOneSave(const std::function<void()>& action, const std::function<void(StudioState&)>& expected) {
        StudioState wanted = viewModel->studio();
        const size_t before = script->calls.size();
        action();
        expected(wanted);
        ASSERT_EQ(script->calls.size(), before + 1) << "one call";
        ASSERT_EQ(script->calls.back().method(), "saveStudio");
        EXPECT_EQ(json::encodeDocument(script->arguments<StudioState>(before)), json::encodeDocument(wanted));
        answerAll();
        EXPECT_EQ(json::encodeDocument(viewModel->studio()), json::encodeDocument(wanted));
    }

    void expectNoCall(const std::function<void()>& action) {
        const size_t before = script->calls.size();
        action();
        EXPECT_EQ(script->calls.size(), before);
    }

    QString key() const { return uuidText(lumen.id); }

    std::unique_ptr<KivoViewModel> viewModel;
    std::unique_ptr<StudioPage> page;
    size_t answered = 0;
    // What the export panel answers; cancelled while none.
    std::optional<FilePath> exportFolder;
    Project lumen = Project::make("Lumen", FilePath::absolute("/p/Lumen"));
    Project orbit = Project::make("Orbit", FilePath::absolute("/p/Orbit"));
    ReferenceCollection collection{newUuid(), "Moodboard", {documentFile("/p/Lumen/c.pdf")}};
    DeliveryItem item{newUuid(), "PDF", false};
    FolderGrant grant{newUuid(), QByteArray("b1"), "/out/one", FolderGrant::Role::watch};
    FolderGrant otherGrant{newUuid(), QByteArray("b2"), "/out/two", FolderGrant::Role::watch};
    Snapshot snapshot = liveRun();
};

} // namespace kivo::testing
