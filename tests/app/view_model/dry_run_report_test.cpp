/*
 * Checks the text that tells what a dry run would have done, built straight from operations and
 * validation results with no engine call. One function turns a single operation into a row; the
 * other counts the results that could run and those held back, and words the outcome for the tray
 * or the sheet. Both take the project list, since a row names the project that holds the
 * destination.
 */
#include "view_model_harness.h"

#include "app/view_model/dry_run_report.h"

#include <gtest/gtest.h>

using namespace kivo;
using namespace kivo::testing;

namespace {

// Order matters: the second folder lies inside the first, so a file bound for /jobs/Cafe/Sub
// matches both and takes the name of the one listed first.
const std::vector<Project> projects{Project::make(QStringLiteral("Cafe"), FilePath::absolute("/jobs/Cafe")),
                                    Project::make(QStringLiteral("Cafe sub"), FilePath::absolute("/jobs/Cafe/Sub"))};

// An empty reason marks the operation as able to run; a reason text makes it count as held back.
ValidationResult clear(PlannedOperation operation) {
    return {std::move(operation), std::nullopt};
}

} // namespace

TEST(DryRunReport, EachRowNamesTheFileTheProjectItsFoldersAndTheNewName) {
    struct Case {
        const char* name;
        PlannedOperation operation;
        QString row;
    };
    // The destination decides the folders. Under a project, the parts below its folder follow its
    // name: /jobs/Cafe/Assets/Post15/b.psd gives Cafe / Assets / Post15 / b.psd. Outside both
    // projects the destination's parent folder stands in, so /home/me/Inbox/d.png gives Inbox /
    // d.png.
    const std::vector<Case> cases = {
        {"into a category", fileMove("/in/a.png", "/jobs/Cafe/Working/Cafe-Menu-01.png"),
         QStringLiteral("a.png → Cafe / Working / Cafe-Menu-01.png")},
        {"into a sub-job folder", fileMove("/in/b.psd", "/jobs/Cafe/Assets/Post15/b.psd"),
         QStringLiteral("b.psd → Cafe / Assets / Post15 / b.psd")},
        // The first project in the list whose folder holds it.
        {"inside two project folders", fileMove("/in/c.png", "/jobs/Cafe/Sub/Export/c.png"),
         QStringLiteral("c.png → Cafe / Sub / Export / c.png")},
        {"outside every project",
         fileOperation(OperationType::undo, "/jobs/Cafe/Working/d.png", "/home/me/Inbox/d.png"),
         QStringLiteral("d.png → Inbox / d.png")},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(DryRunReport::row(test.operation, projects), test.row);
    }
}

TEST(DryRunReport, TheResultCountsWhatWouldRunAndWhatWouldNot) {
    const PlannedOperation a = fileMove("/in/a.png", "/jobs/Cafe/Working/a.png");
    const PlannedOperation b = fileMove("/in/b.png", "/jobs/Cafe/Working/b.png");
    // Its destination lies in neither project, so the row reads in / a.png.
    const PlannedOperation undo = fileOperation(OperationType::undo, "/jobs/Cafe/Working/a.png", "/in/a.png");
    const QString nothing = QStringLiteral("Mô phỏng xong; chưa thay đổi tệp.");
    // Expected just where at least one operation could run; with none, this line is left out.
    const QString again = QStringLiteral("Chuyển sang Thao tác thật rồi bấm lại để chạy đúng các lựa chọn này.");
    struct Case {
        const char* name;
        std::vector<ValidationResult> checks;
        QStringList lines;
    };
    const std::vector<Case> cases = {
        {"all would be sorted",
         {clear(a), clear(b)},
         {nothing + " Khi chạy thật, Kivo sẽ xếp 2 tệp:", "a.png → Cafe / Working / a.png",
          "b.png → Cafe / Working / b.png", again}},
        {"one would not",
         {clear(a), {b, QStringLiteral("Tệp có thể đang được sửa. Đã giữ nguyên.")}},
         {nothing + " Khi chạy thật, Kivo sẽ xếp 1 tệp:", "a.png → Cafe / Working / a.png",
          "1 tệp chưa chạy được; lý do ở từng dòng trong khay duyệt.", again}},
        {"none would",
         {{a, QStringLiteral("Source changed.")}},
         {nothing + " Chưa có tệp nào chạy được.", "1 tệp chưa chạy được; lý do ở từng dòng trong khay duyệt."}},
        {"an empty tray", {}, {nothing + " Chưa có tệp nào chạy được."}},
        {"an undo", {clear(undo)}, {nothing + " Khi chạy thật, Kivo sẽ hoàn tác 1 tệp:", "a.png → in / a.png", again}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(DryRunReport::text(test.checks, projects), test.lines.join(u'\n'));
    }
}

// In the plan sheet a batch of renames says it would rename them; the sheet's rows show each, with
// the reasons of those that would not run.
TEST(DryRunReport, TheSheetsRenamesAreCountedAsRenames) {
    const PlannedOperation a =
        fileOperation(OperationType::rename, "/jobs/Cafe/Working/a.png", "/jobs/Cafe/Working/Cafe-Post-1.png");
    const PlannedOperation b =
        fileOperation(OperationType::rename, "/jobs/Cafe/Working/b.png", "/jobs/Cafe/Working/Cafe-Post-2.png");
    // One of the two renames has no reason, so the count is 1. The sheet's text lists no rows and
    // leaves out the conflict's reason, pointing to the lines below instead.
    EXPECT_EQ(
        DryRunReport::text({clear(a), {b, QStringLiteral("Name conflict.")}}, projects, DryRunReport::Where::sheet),
        QStringList({"Mô phỏng xong; chưa thay đổi tệp. Khi chạy thật, Kivo sẽ đổi tên 1 tệp như các dòng "
                     "bên dưới.",
                     "1 tệp chưa chạy được; lý do ở từng dòng bên dưới.",
                     "Chuyển sang Thao tác thật rồi bấm lại để chạy đúng các lựa chọn này."})
            .join(u'\n'));
}
