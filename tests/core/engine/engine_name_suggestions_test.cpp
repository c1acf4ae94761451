/*
 * Checks how the engine proposes names for unclear files in project folders, and how one file
 * dropped by hand is classified. The tests put files of chosen ages on disk, start the engine, and
 * read the suggestions from its snapshot or from a refresh. Files must be on disk before
 * startWithFolders for the first snapshot to show them. Time is the fixture's clock, now, which a
 * test moves by hand to let deferrals run out. Deferrals are also read and written directly in
 * deferred-names.json, so the stored form is checked along with what is shown.
 */
#include "core/engine/engine_worker.h"

#include "core/persistence/local_store.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

using namespace kivo;
using kivo::testing::EngineFixture;
using kivo::testing::failure;
using kivo::testing::makeFolder;
using kivo::testing::writeFile;

namespace {

using Deferrals = std::map<QString, Instant>;

class EngineNameSuggestionsTest : public EngineFixture {
protected:
    FilePath poster = home / "Poster";

    // The engine is left unstarted here, so that a test can place its files before the first scan.
    void SetUp() override { makeFolder(poster); }

    // Flattens suggestions into lines, so that one comparison covers the files, the proposed names
    // and their order.
    static QStringList shown(const Snapshot& snapshot) {
        QStringList lines;
        for (const ProjectNameSuggestion& s : snapshot.nameSuggestions) lines << s.file.filename() + " -> " + s.name;
        return lines;
    }
};

} // namespace

TEST_F(EngineNameSuggestionsTest, TheTwentyNewestUnclearNamesGetFreeNumbersInOrder) {
    // The second argument is an age, so a smaller value means a newer file: final 1 gets 999 and
    // final 25 gets 975.
    for (int i = 1; i <= 25; ++i) {
        fileAt(poster / QString("final %1.psd").arg(i), 1000 - i); // final 25 is the newest
    }
    fileAt(poster / "Poster-Working-1.psd", 5000); // a clear name that takes the first number
    fileAt(poster / "Export/final.png", 2000);     // named after its category folder
    startWithFolders();
    const Snapshot snapshot = engine->snapshot();

    // Number 1 is in use on disk, so final 25 gets 2 (k = 0) and final 6 gets 21 (k = 19); final 5
    // down to final 1 fall outside the twenty.
    QStringList expected;
    for (int k = 0; k < 20; ++k) {
        expected << QString("final %1.psd -> Poster-Working-%2.psd").arg(25 - k).arg(k + 2);
    }
    EXPECT_EQ(shown(snapshot), expected);
    EXPECT_EQ(snapshot.nameSuggestions.front().project.name, "Poster");
}

TEST_F(EngineNameSuggestionsTest, ADeferralHidesOneVersionForADay) {
    fileAt(poster / "final.psd", 100);
    fileAt(poster / "Export/untitled.png", 200);
    startWithFolders();
    Snapshot snapshot = engine->snapshot();
    ASSERT_EQ(shown(snapshot),
              QStringList({"final.psd -> Poster-Working-1.psd", "untitled.png -> Poster-Export-1.png"}));

    // The newer file comes first, so this is final.psd, aged 100, and not untitled.png, aged 200.
    const ProjectNameSuggestion deferred = snapshot.nameSuggestions.front();
    snapshot = engine->service<NameSuggestions>().deferName(deferred);
    EXPECT_EQ(shown(snapshot), QStringList({"untitled.png -> Poster-Export-1.png"})) << "no replacement is collected";
    EXPECT_EQ(LocalStore<Deferrals>(data / "deferred-names.json", DocumentBounds::settings).load(Deferrals()),
              (Deferrals{{deferred.file.fingerprint(), now + 86'400}}));

    // One second before its end the deferral still hides the name; at the stored moment itself it
    // no longer does.
    now = now + 86'399;
    EXPECT_EQ(engine->service<NameSuggestions>().refreshNameSuggestions().nameSuggestions.size(), 1u);
    now = now + 1;
    EXPECT_EQ(engine->service<NameSuggestions>().refreshNameSuggestions().nameSuggestions.size(), 2u)
        << "the day is over";

    // A deferral names one saved version: the file written again is suggested at once.
    engine->service<NameSuggestions>().deferName(engine->snapshot().nameSuggestions.front());
    // Writing the file again gives it another fingerprint, the key deferrals are stored under, so
    // the one just made no longer matches although the clock stands still.
    fileAt(poster / "final.psd", 10);
    EXPECT_EQ(engine->service<NameSuggestions>().refreshNameSuggestions().nameSuggestions.size(), 2u);
}

TEST_F(EngineNameSuggestionsTest, BeyondFiveThousandDeferralsTheOneExpiringFirstGoes) {
    // The document starts with 5001 entries: one ending now, and 5000 ending from now + 1 to now +
    // 5000.
    Deferrals earlier{{"expired", now}};
    for (int i = 0; i < 5000; ++i) {
        earlier.emplace(QString("version %1").arg(i), now + 1 + i);
    }
    makeFolder(data);
    LocalStore<Deferrals>(data / "deferred-names.json", DocumentBounds::settings).save(earlier);
    fileAt(poster / "final.psd", 100);
    startWithFolders();

    engine->service<NameSuggestions>().deferName(engine->snapshot().nameSuggestions.front());
    const Deferrals stored =
        LocalStore<Deferrals>(data / "deferred-names.json", DocumentBounds::settings).load(Deferrals());
    // The entry ending now has expired and goes, which leaves 5000. The new deferral makes 5001,
    // one over the limit, so version 0, ending at now + 1, gives way and version 1 stays.
    EXPECT_EQ(stored.size(), 5000u);
    EXPECT_FALSE(stored.contains("expired"));
    EXPECT_FALSE(stored.contains("version 0")) << "the entry that expires first";
    EXPECT_TRUE(stored.contains("version 1"));
}

TEST_F(EngineNameSuggestionsTest, OnlyTheFirstTwoHundredApprovedProjectsAreLookedAt) {
    for (int i = 0; i < 201; ++i) makeFolder(home / QString("Job %1").arg(i));
    startWithFolders();
    // The limit goes by position in the state, not by folder name: index 199 is the last project
    // looked at and index 200 the first left out. With Poster from SetUp there are 202.
    const std::vector<Project> projects = engine->state().projects;
    ASSERT_EQ(projects.size(), 202u);
    fileAt(projects[0].destinationFolder / "final.psd", 10);
    fileAt(projects[199].destinationFolder / "final.psd", 5);
    fileAt(projects[200].destinationFolder / "final.psd", 1); // the 201st project: newest, yet not looked at

    const Snapshot snapshot = engine->service<NameSuggestions>().refreshNameSuggestions();
    ASSERT_EQ(snapshot.nameSuggestions.size(), 2u);
    EXPECT_EQ(snapshot.nameSuggestions[0].project.id, projects[199].id);
    EXPECT_EQ(snapshot.nameSuggestions[1].project.id, projects[0].id);
    EXPECT_EQ(snapshot.issues.back(),
              "Gợi ý tên chỉ xét 200 dự án đầu tiên đã cấp quyền. Hãy đổi tên các tệp khác trong Công cụ.");
}

TEST_F(EngineNameSuggestionsTest, AnAcceptedSuggestionBecomesOneRenameWhileItsProjectStands) {
    fileAt(poster / "final.psd", 100);
    startWithFolders();
    const ProjectNameSuggestion suggestion = engine->snapshot().nameSuggestions.front();
    const OperationPlan plan = engine->service<NameSuggestions>().suggestedRename(suggestion);
    ASSERT_EQ(plan.operations.size(), 1u);
    EXPECT_EQ(plan.operations[0].type, OperationType::rename);
    EXPECT_EQ(plan.operations[0].destination, poster / "Poster-Working-1.psd");

    // The suggestion carries the project as it was when listed. Archiving the stored one makes the
    // two differ, so the suggestion accepted above is now refused.
    Project archived = suggestion.project;
    archived.status = ProjectStatus::archived;
    engine->service<Projects>().saveProject(archived);
    EXPECT_EQ(failure([&] { engine->service<NameSuggestions>().suggestedRename(suggestion); }),
              "Dự án đã thay đổi. Hãy làm mới gợi ý tên.");
}

TEST_F(EngineNameSuggestionsTest, ADroppedFileIsClassifiedOnItsOwn) {
    writeFile(inbox / "Poster brief.pdf", "pdf");
    writeFile(inbox / "sub/Poster.pdf", "pdf");
    writeFile(inbox / ".hidden.pdf", "pdf");
    startWithFolders();
    const QString refused =
        "Hãy thả một tệp không ẩn từ thư mục theo dõi đã cấp quyền. Thêm thư mục đó trong Cài đặt trước.";
    // Three cases share one refusal: a file in a subfolder of the watched folder, a hidden file,
    // and a path in a project folder, which is not watched.
    EXPECT_EQ(failure([&] { engine->service<Folders>().dropped(inbox / "sub/Poster.pdf"); }), refused);
    EXPECT_EQ(failure([&] { engine->service<Folders>().dropped(inbox / ".hidden.pdf"); }), refused);
    EXPECT_EQ(failure([&] { engine->service<Folders>().dropped(poster / "x.pdf"); }), refused);

    // The content grows from 3 to 13 bytes after the first scan, so a size of 13 shows that the
    // drop did not reuse the scanned record.
    writeFile(inbox / "Poster brief.pdf", "written again");
    const Classification classification = engine->service<Folders>().dropped(inbox / "Poster brief.pdf");
    EXPECT_EQ(classification.prediction()->projectID, engine->state().projects.front().id);
    EXPECT_EQ(classification.file.identity.size, 13u) << "read from the disk now";
    engine->service<Folders>().dropped(inbox / "Poster brief.pdf");
    EXPECT_EQ(engine->snapshot().files.size(), 1) << "dropping again keeps one record";

    engine->service<Projects>().leaveAlone(classification.file);
    EXPECT_EQ(failure([&] { engine->service<Folders>().dropped(inbox / "Poster brief.pdf"); }),
              "Tệp này đang bị bỏ qua. Hãy khôi phục tệp đã bỏ qua trong Cài đặt trước.");
}
