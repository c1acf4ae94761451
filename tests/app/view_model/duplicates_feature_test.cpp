/*
 * Exercises the search for identical files and the trashing of a spare copy against a scripted
 * engine. A search carries a cancellation flag and has its own busy state and notice, apart from
 * the view model's; trashing reports through the view model's messages and error, and edits the
 * groups that the last search left. Tests trigger an action first and settle the recorded engine
 * call by index afterwards, so what holds between request and answer can be checked too. Late
 * answers from replaced or cleared searches must change nothing.
 */
#include "platform/thumbnails/kivo_feedback_images.h"
#include "view_model_harness.h"

#include <gtest/gtest.h>
#include <tuple>

using namespace kivo;
using namespace kivo::testing;

namespace {

using SearchArguments = std::tuple<Uuid, std::optional<FilePath>, std::shared_ptr<CancellationFlag>>;
using TrashArguments = std::tuple<FileRecord, FileRecord>;

// Records made here share the same identity values, so two of them differ by path and parent
// folder alone, and comparing groups comes down to ids, titles and paths.
FileRecord copyAt(const QString& path) {
    const FilePath url = FilePath::absolute(path);
    return FileRecord{url, url.parent(), FileIdentity{1, 2, 3, Instant{4}}, std::nullopt, std::nullopt};
}

// The title counts the files, so a group built here from two paths equals one that the feature has
// cut down from three to two, provided the id was kept.
FileGroup groupOf(const QString& id, const QStringList& paths) {
    FileGroup made{id, QString::number(paths.size()) + QStringLiteral(" tệp giống hệt"), {}};
    for (const QString& path : paths) {
        made.files.push_back(copyAt(path));
    }
    return made;
}

} // namespace

// Fixture for tests that need groups on screen first, with one project and folder to search in.
// Its search is answered before a test gets the view model.
class DuplicatesTest : public ViewModelTest {
protected:
    // A finished search that found `groups`.
    std::unique_ptr<KivoViewModel> withDuplicates(std::vector<FileGroup> groups) {
        auto viewModel = started();
        viewModel->duplicates()->find(project, std::nullopt);
        script->answer(0, std::move(groups));
        // Forgetting the search's call makes the test's next action call 0 again.
        script->calls.clear();
        return viewModel;
    }

    Uuid project = newUuid();
    FilePath folder = FilePath::absolute("/jobs/Cafe/Working");
};

TEST_F(DuplicatesTest, ADuplicateSearchPublishesItsGroupsOrItsNoticeAndEndsRunning) {
    struct Case {
        const char* name;
        std::function<void(EngineScript&)> answer;
        std::vector<FileGroup> groups;
        QString notice;
    };
    const std::vector<FileGroup> three = {groupOf("a-0", {"/jobs/Cafe/a1.png", "/jobs/Cafe/a2.png"}),
                                          groupOf("b-0", {"/jobs/Cafe/b1.png", "/jobs/Cafe/b2.png"}),
                                          groupOf("c-0", {"/jobs/Cafe/c1.png", "/jobs/Cafe/c2.png"})};
    // Each ending here has its own notice. A refusal's text is shown as it came, whereas
    // cancellation and success get their wording from the feature; three groups give a notice that
    // starts with 3.
    const std::vector<Case> cases = {
        {"none found",
         [](EngineScript& engine) { engine.answer(0, std::vector<FileGroup>{}); },
         {},
         QStringLiteral("Không có tệp trùng nội dung.")},
        {"three groups", [&](EngineScript& engine) { engine.answer(0, three); }, three,
         QStringLiteral("3 nhóm giống hệt. Chọn bản giữ trước khi bỏ bản thừa.")},
        {"refused",
         [](EngineScript& engine) { engine.refuse(0, QStringLiteral("Cấp quyền cho thư mục job trước khi so sánh.")); },
         {},
         QStringLiteral("Cấp quyền cho thư mục job trước khi so sánh.")},
        {"cancelled",
         [](EngineScript& engine) { engine.answerCancelled<std::vector<FileGroup>>(0); },
         {},
         QStringLiteral("Đã dừng so sánh.")},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        auto viewModel = started();
        viewModel->duplicates()->find(project, folder);
        ASSERT_EQ(script->methods(), QStringList{"duplicates"});
        const auto& [asked, inFolder, cancellation] = script->arguments<SearchArguments>(0);
        EXPECT_EQ(asked, project);
        EXPECT_EQ(inFolder, folder);
        // ASSERT, since the next line would dereference an empty pointer.
        ASSERT_TRUE(cancellation);
        EXPECT_FALSE(cancellation->cancelled());
        // The search holds the tool's own busy state and leaves the view model's untouched.
        EXPECT_TRUE(viewModel->duplicates()->busy());
        EXPECT_FALSE(viewModel->busy());

        test.answer(*script);
        EXPECT_EQ(viewModel->duplicates()->groups(), test.groups);
        EXPECT_EQ(viewModel->duplicates()->notice(), test.notice);
        EXPECT_FALSE(viewModel->duplicates()->busy());
        EXPECT_FALSE(viewModel->error().has_value()); // the search reports beside its tool
    }
}

TEST_F(DuplicatesTest, ASecondSearchSilencesTheFirst) {
    auto viewModel = started();
    viewModel->duplicates()->find(project, std::nullopt);
    viewModel->duplicates()->find(project, folder);
    ASSERT_EQ(script->methods(), (QStringList{"duplicates", "duplicates"}));
    EXPECT_TRUE(std::get<2>(script->arguments<SearchArguments>(0))->cancelled());
    EXPECT_FALSE(std::get<2>(script->arguments<SearchArguments>(1))->cancelled());

    // Counting starts after both searches began, so the counter sees just what the first one's
    // late answer does.
    int flagChanges = 0;
    QObject::connect(viewModel->duplicates(), &DuplicatesFeature::busyChanged, [&] { ++flagChanges; });
    script->answer(0, std::vector<FileGroup>{groupOf("a-0", {"/jobs/Cafe/a1.png", "/jobs/Cafe/a2.png"})});
    EXPECT_TRUE(viewModel->duplicates()->busy());
    EXPECT_EQ(flagChanges, 0);
    EXPECT_TRUE(viewModel->duplicates()->groups().empty());
    EXPECT_EQ(viewModel->duplicates()->notice(), std::nullopt);

    script->answer(1, std::vector<FileGroup>{});
    EXPECT_FALSE(viewModel->duplicates()->busy());
    EXPECT_EQ(viewModel->duplicates()->notice(), QStringLiteral("Không có tệp trùng nội dung."));
}

TEST_F(DuplicatesTest, StoppingASearchLetsItEndAsStoppedWhileClearingSilencesItAtOnce) {
    auto viewModel = started();
    viewModel->duplicates()->find(project, std::nullopt);
    // Passing false asks the search to stop but still listens for its end; true, used further
    // down, also drops groups and notice and stops listening.
    viewModel->duplicates()->cancel(false);
    EXPECT_TRUE(std::get<2>(script->arguments<SearchArguments>(0))->cancelled());
    EXPECT_TRUE(viewModel->duplicates()->busy()); // until the search notices
    script->answerCancelled<std::vector<FileGroup>>(0);
    EXPECT_EQ(viewModel->duplicates()->notice(), QStringLiteral("Đã dừng so sánh."));
    EXPECT_FALSE(viewModel->duplicates()->busy());

    // Calls keep counting through the test: this search is 1, the one cleared while running is 2,
    // and the last is 3.
    const std::vector<FileGroup> found = {groupOf("a-0", {"/jobs/Cafe/a1.png", "/jobs/Cafe/a2.png"})};
    viewModel->duplicates()->find(project, std::nullopt);
    script->answer(1, found);
    ASSERT_EQ(viewModel->duplicates()->groups(), found);
    viewModel->duplicates()->find(project, folder);
    viewModel->duplicates()->cancel(true);
    EXPECT_TRUE(std::get<2>(script->arguments<SearchArguments>(2))->cancelled());
    EXPECT_FALSE(viewModel->duplicates()->busy());
    EXPECT_TRUE(viewModel->duplicates()->groups().empty());
    EXPECT_EQ(viewModel->duplicates()->notice(), std::nullopt);
    script->answer(2, found); // finished before it noticed the stop
    EXPECT_TRUE(viewModel->duplicates()->groups().empty());
    EXPECT_EQ(viewModel->duplicates()->notice(), std::nullopt);
    EXPECT_FALSE(viewModel->duplicates()->busy());

    // Clearing a finished search empties its list too.
    viewModel->duplicates()->find(project, std::nullopt);
    script->answer(3, found);
    viewModel->duplicates()->cancel(true);
    EXPECT_TRUE(viewModel->duplicates()->groups().empty());
    EXPECT_EQ(viewModel->duplicates()->notice(), std::nullopt);
}

TEST_F(DuplicatesTest, ASearchRunsWhileAnotherActionHoldsBusy) {
    auto viewModel = started();
    // An unanswered call keeps the view model busy for the whole test; a search that waited for it
    // would not reach the engine, and one that shared its state would end it.
    viewModel->runner().perform(script->pendingCall());
    ASSERT_TRUE(viewModel->busy());
    viewModel->duplicates()->find(project, std::nullopt);
    ASSERT_EQ(script->methods(), (QStringList{"pending", "duplicates"}));
    script->answer(1, std::vector<FileGroup>{});
    EXPECT_EQ(viewModel->duplicates()->notice(), QStringLiteral("Không có tệp trùng nội dung."));
    EXPECT_TRUE(viewModel->busy());
}

TEST_F(DuplicatesTest, TrashingADuplicateRebuildsTheGroupsAroundTheFileThatWent) {
    const FileGroup pair = groupOf("pair", {"/jobs/Cafe/a1.png", "/jobs/Cafe/a2.png"});
    const FileGroup triple = groupOf("triple", {"/jobs/Cafe/b1.png", "/jobs/Cafe/b2.png", "/jobs/Cafe/b3.png"});
    struct Case {
        const char* name;
        QString remove;
        QString keep;
        std::vector<FileGroup> left;
    };
    // A group needs at least two files. Taking a2 from the pair leaves one, so the group goes;
    // taking b1 from the triple leaves b2 and b3 under the same id, with a title that now counts
    // 2.
    const std::vector<Case> cases = {
        {"one of a pair", "/jobs/Cafe/a2.png", "/jobs/Cafe/a1.png", {triple}},
        {"one of three",
         "/jobs/Cafe/b1.png",
         "/jobs/Cafe/b3.png",
         {pair, groupOf("triple", {"/jobs/Cafe/b2.png", "/jobs/Cafe/b3.png"})}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        QImage thumbnail(8, 6, QImage::Format_RGB32);
        thumbnail.fill(Qt::darkCyan);
        // Stored under the fingerprint of the file to be removed, the picture is there for trash()
        // to find. The store is cleared before the engine answers, so the feedback can match only
        // if the picture was taken at the request.
        KivoFeedbackImages::remember(thumbnail, copyAt(test.remove).fingerprint());
        auto viewModel = withDuplicates({pair, triple});
        viewModel->duplicates()->trash(copyAt(test.remove), copyAt(test.keep));
        ASSERT_EQ(script->methods(), QStringList{"trashDuplicate"});
        // The file to remove comes first, the one to keep second; swapped, the wrong copy would
        // go.
        EXPECT_EQ(script->arguments<TrashArguments>(0), (TrashArguments{copyAt(test.remove), copyAt(test.keep)}));
        KivoFeedbackImages::clear(); // the card keeps the picture it was given
        script->answer(0, withMessages({QStringLiteral("trashed")}));

        EXPECT_EQ(viewModel->messages(), QStringList{"trashed"});
        EXPECT_EQ(viewModel->duplicates()->groups(), test.left);
        EXPECT_EQ(viewModel->duplicates()->notice(),
                  QStringLiteral("Đã đưa bản thừa vào Thùng rác. Bản giữ vẫn còn nguyên."));
        ASSERT_TRUE(viewModel->actionFeedback());
        EXPECT_EQ(viewModel->actionFeedback()->kind, KivoActionFeedback::Kind::trash);
        EXPECT_EQ(viewModel->actionFeedback()->name, copyAt(test.remove).filename());
        EXPECT_EQ(viewModel->actionFeedback()->count, 1);
        EXPECT_EQ(viewModel->actionFeedback()->image, thumbnail);
        EXPECT_FALSE(viewModel->actionFeedback()->isFolder);
        EXPECT_FALSE(viewModel->busy());
    }
}

TEST_F(DuplicatesTest, ARefusedTrashLeavesTheGroupsNoticeAndFeedbackAsTheyWere) {
    const std::vector<FileGroup> found = {groupOf("pair", {"/jobs/Cafe/a1.png", "/jobs/Cafe/a2.png"})};
    auto viewModel = withDuplicates(found);
    viewModel->duplicates()->trash(copyAt("/jobs/Cafe/a1.png"), copyAt("/jobs/Cafe/a2.png"));
    // Unlike a refused search, a refused trash reports through the view model's error, and the
    // tool's notice still holds the text of the finished search.
    script->refuse(0, QStringLiteral("Hai tệp không còn giống hệt; chưa xóa tệp nào."));
    EXPECT_EQ(viewModel->error(), QStringLiteral("Hai tệp không còn giống hệt; chưa xóa tệp nào."));
    EXPECT_EQ(viewModel->duplicates()->groups(), found);
    EXPECT_EQ(viewModel->duplicates()->notice(),
              QStringLiteral("1 nhóm giống hệt. Chọn bản giữ trước khi bỏ bản thừa."));
    EXPECT_FALSE(viewModel->actionFeedback());
    EXPECT_FALSE(viewModel->busy());
}
