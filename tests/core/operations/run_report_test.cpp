/*
 * Fixes the Vietnamese sentences shown when a file is refused, a run stops or an interrupted run
 * is recovered, and how several problems are drawn together. Two tests are tables: the first
 * passes a reason through RunReport::lines for the file a.png, the second passes finished texts
 * through kivoMessageVietnamese, and both compare whole strings. The other two check the grouping
 * of files by cause and the cut-off after five names. Most texts come from the same helpers the
 * program words them with, so a changed sentence there fails here under the row's origin.
 */
#include "core/operations/run_report.h"

#include "core/base/errors.h"
#include "core/base/path_safety.h"
#include "core/metadata/metadata.h"
#include "core/operations/folder_removal_texts.h"
#include "core/operations/interruption_texts.h"
#include "core/operations/recovery_texts.h"
#include "core/operations/refusal_texts.h"
#include "core/operations/safety_validator.h"
#include "core/operations/undo_blockers.h"
#include "core/text/date_text.h"
#include "core/translation/translation.h"

#include <gtest/gtest.h>

#include <cerrno>

using namespace kivo;

namespace {

// Takes a vector by value so that a test can write its problems as a braced list of file name and
// reason.
QStringList linesOf(std::vector<RunReport::Problem> problems) {
    return RunReport::lines(problems);
}

} // namespace

// Every refusal a run or an undo can meet, as the validator, the executor, the mover and the journal
// word it for the file a.png: the line names the file (and the folder, where the folder is the cause).
TEST(RunReport, EveryRefusalReadsInVietnameseAndNamesItsFile) {
    // The expected line gets its date from DateText::brief as well, so that row checks the
    // sentence around the date and not how a date is written.
    const Instant later{800'000'000};
    // The reasons are built by the helpers where one exists, while the expected lines are spelled
    // out. Taking both from a helper would let a changed sentence pass unnoticed.
    const struct {
        // Tells where the reason arises; it is used only to name the row when it fails.
        const char* origin;
        QString reason;
        // Usually "a.png: " and then the reason. A reason that already starts with "a.png: ", such
        // as a SystemError made for a.png, does not get the name twice. One that names the file
        // inside its sentence, as the undo blocker and the stopped run do, stands as it is. A
        // reason that starts with another name keeps it: "Export: ..." becomes "a.png: Export:
        // ...".
        QString shown;
    } cases[] = {
        {"validator: scope", RefusalTexts::folderAccessMissing().shown,
         "a.png: Quyền thư mục bị thiếu hoặc đã thu hồi. Hãy cấp quyền lại."},
        {"validator: scope, a granted folder that cannot be opened",
         SafetyValidator::folderUnreachable(FilePath::absolute("/home/u/Inbox")),
         "a.png: Không mở được thư mục đã cấp quyền /home/u/Inbox (đã đổi tên, di chuyển hoặc mất quyền). Cấp quyền "
         "lại "
         "cho thư mục này để chuyển tệp."},
        {"validator: name", RefusalTexts::invalidName().shown, "a.png: Tên tệp không hợp lệ hoặc quá dài."},
        {"validator: identical", RefusalTexts::identical().shown, "a.png: Nguồn và đích trùng nhau."},
        {"validator: links", PathSafety::linkRefusal("/home/u/Link").shown,
         "a.png: Không thao tác qua liên kết tượng trưng: /home/u/Link"},
        {"validator: conflict", RefusalTexts::nameConflict("Alpha-01.png").shown,
         "a.png: Trùng tên: Alpha-01.png đã tồn tại. Chưa ghi đè tệp nào."},
        {"validator: expected identity", RefusalTexts::sourceChanged().shown,
         "a.png: Tệp đã thay đổi sau khi lập kế hoạch. Đã giữ nguyên tệp."},
        {"validator: stability", RefusalTexts::possiblyActive().shown,
         "a.png: Tệp có thể đang được sửa. Đã giữ nguyên."},
        {"validator: move roles", RefusalTexts::moveRoles().shown,
         "a.png: Đường dẫn không thuộc đúng thư mục đã cấp quyền."},
        {"validator: rename roles", RefusalTexts::renameRoles().shown,
         "a.png: Đổi tên phải giữ nguyên thư mục và đuôi tệp."},
        {"validator: writable folder", RefusalTexts::folderNotWritable("/home/u/Projects/Alpha/Export").shown,
         "a.png: Không ghi được vào thư mục đích: /home/u/Projects/Alpha/Export"},
        {"validator: volume", RefusalTexts::crossVolume().shown,
         "a.png: Chưa hỗ trợ chuyển khác ổ đĩa. Đã giữ nguyên tệp."},
        {"identity read: file gone", Metadata::notAPlainFile("a.png").shown,
         "a.png: Không còn là tệp thông thường (đã mất, là liên kết tượng trưng hoặc thư mục)"},
        {"validator: the landing folder cannot be read", SystemError(EACCES, "Export").description(),
         "a.png: Export: Không có quyền truy cập"},
        {"preview: batch", RefusalTexts::inconsistentBatch().shown, "a.png: Thao tác không thuộc lượt này."},
        {"preview: folder creation in a plan", RefusalTexts::folderInFilePlan().shown,
         "a.png: Kế hoạch chuyển tệp không được chứa thao tác tạo thư mục."},
        {"preview: stale undo", RefusalTexts::staleUndo().shown, "a.png: Tệp không còn khớp nhật ký để hoàn tác."},
        {"preview: undo blocked by a later batch", UndoBlockers::refusal("a.png", later),
         "Chưa hoàn tác được a.png: lượt " + DateText::brief(later) +
             " đã chuyển hoặc đổi tên tệp này sau đó. Hãy hoàn tác lượt đó trước."},
        {"preview: shared destination", RefusalTexts::sharedDestination().shown,
         "a.png: Hai tệp có cùng đường dẫn đích."},
        {"preview: journal unwritable", SystemError(EROFS, "journal.json").description(),
         "a.png: journal.json: Ổ đĩa chỉ cho phép đọc"},
        {"run: undo of an undone move", RefusalTexts::alreadyUndone().shown, "a.png: Đã hoàn tác thao tác này."},
        {"run: a file where a folder belongs", RefusalTexts::notAFolder("/home/u/Projects/Alpha/Export").shown,
         "a.png: Đường dẫn đích có một mục không phải thư mục: /home/u/Projects/Alpha/Export"},
        {"run: a folder outside the grants", RefusalTexts::outsideAccess("/home/u/Elsewhere").shown,
         "a.png: Không thể tạo thư mục ngoài phạm vi đã cấp quyền: /home/u/Elsewhere"},
        {"run: a folder that cannot be made", SystemError(EROFS, "Export").description(),
         "a.png: Export: Ổ đĩa chỉ cho phép đọc"},
        {"run: a folder made but not flushed", RefusalTexts::createdNotFlushed().shown,
         "a.png: Đã tạo thư mục nhưng chưa đồng bộ được."},
        {"mover: source changed at the last moment", RefusalTexts::changedBeforeMove().shown,
         "a.png: Tệp đã thay đổi trước khi di chuyển. Đã giữ nguyên tệp."},
        {"mover: destination taken", SystemError(EEXIST, "Alpha-01.png").description(),
         "a.png: Alpha-01.png: Đã có tệp hoặc thư mục trùng tên"},
        {"mover: rename refused", SystemError(EACCES, "a.png").description(), "a.png: Không có quyền truy cập"},
        {"run: stopped",
         "Đã dừng lượt sắp xếp. Thao tác này có thể đã xong: a.png. Hãy quét lại để đối chiếu nhật ký trước khi làm "
         "tiếp. Đã chuyển tệp nhưng chưa đồng bộ được thư mục. Kiểm tra khôi phục trước khi tiếp tục.",
         "Đã dừng lượt sắp xếp. Thao tác này có thể đã xong: a.png. Hãy quét lại để đối chiếu nhật ký trước khi làm "
         "tiếp. Đã chuyển tệp nhưng chưa đồng bộ được thư mục. Kiểm tra khôi phục trước khi tiếp tục."},
    };
    for (const auto& test : cases) {
        // The rows share one expectation, so without the trace a failure would not say which row
        // it came from.
        SCOPED_TRACE(test.origin);
        // The whole list is compared, so one problem must give exactly one line; an extra line
        // fails just as a wrong text does.
        EXPECT_EQ(linesOf({{QStringLiteral("a.png"), test.reason}}), QStringList{test.shown});
    }
}

// What a recovery and the history show on their own, without a run's line around them.
TEST(RunReport, EveryRecoveryReadsInVietnameseAndNamesItsFiles) {
    // The helpers adapt the sentence to the number of names: one reads "tệp a.png" without a
    // count, two read "2 tệp (a.png, b.png)". Folders do the same, with "thư mục trống Export"
    // against "2 thư mục trống (Sub1, Export)". Both forms have rows here, because the singular is
    // a case of its own and not a list of one.
    const struct {
        const char* origin;
        // The message before translation. The interruption rows hand over the recorded member,
        // where the refusal rows of the test above use shown, so they check the way from the
        // recorded text to the Vietnamese one.
        QString text;
        QString shown;
    } cases[] = {
        {"reconciliation: moves found done", RunReport::recovered({"a.png", "b.png"}),
         "Kivo đã dừng giữa chừng nhưng 2 tệp (a.png, b.png) đã chuyển xong; nhật ký đã ghi nhận."},
        {"reconciliation: moves left for review", RunReport::interrupted({"a.png"}),
         "Bị gián đoạn: tệp a.png chưa rõ đã chuyển hay đổi tên xong chưa. Kivo không tự làm lại; hãy kiểm tra nơi "
         "cũ và nơi mới."},
        {"reconciliation: operations that never began", RunReport::notRun({"a.png", "b.png"}),
         "Bị gián đoạn trước khi tới lượt: 2 tệp (a.png, b.png) vẫn ở chỗ cũ, chưa thay đổi gì."},
        {"reconciliation: an undo's folders removed", FolderRemovalTexts::finished({"Sub1", "Export"}),
         "Đã xóa 2 thư mục trống (Sub1, Export) mà lần hoàn tác bị gián đoạn chưa kịp xóa."},
        {"reconciliation: an undo's folder removed", FolderRemovalTexts::finished({"Export"}),
         "Đã xóa thư mục trống Export mà lần hoàn tác bị gián đoạn chưa kịp xóa."},
        {"reconciliation: an undo's folders kept",
         FolderRemovalTexts::keptAll({"Sub1", "Export"}, FolderRemovalTexts::stillHoldsReason),
         "Chưa xóa 2 thư mục (Sub1, Export): thư mục vẫn chứa tệp mà lần hoàn tác bị gián đoạn chưa kịp chuyển về."},
        {"start: a batch the journal lost, found on the disk", RecoveryTexts::recoveredBatch({"a.png"}),
         "Nhật ký đã mất lượt chạy này, nhưng Kivo tìm thấy tệp a.png ở nơi mới và đã ghi lại vào Lịch sử; có thể "
         "hoàn tác lượt này."},
        {"start: journal bytes not read",
         RecoveryTexts::unreadJournal("/d/journal.json.log.unread", "15/12/2026 14:05"),
         "Nhật ký thao tác tệp có phần không đọc được (đã giữ lại trong /d/journal.json.log.unread). Các lượt chạy sau "
         "15/12/2026 14:05 có thể không có trong Lịch sử nên không hoàn tác được từ Kivo; tệp vẫn ở nơi lượt chạy "
         "đã để."},
        {"reconciliation: folders to grant again", RunReport::reconnect({"a.png", "b.png", "c.png"}),
         "Cấp quyền lại thư mục để Kivo đối chiếu 3 tệp (a.png, b.png, c.png)."},
        // Under the entry of a.png in History.
        {"journal: an interrupted move", InterruptionTexts::operation().recorded,
         "Thao tác bị gián đoạn; không tự làm lại. Hãy kiểm tra tệp ở nơi cũ và nơi mới."},
        {"journal: an operation that never began", InterruptionTexts::notRun().recorded,
         "Lượt bị gián đoạn trước khi tới thao tác này. Tệp vẫn ở chỗ cũ."},
        {"journal: an interrupted folder creation", InterruptionTexts::folder().recorded,
         "Tạo thư mục bị gián đoạn. Đã giữ nguyên thư mục; hãy tự kiểm tra."},
        {"run: the AI's records not saved",
         "Đã ghi nhật ký thao tác tệp nhưng chưa lưu được đường dẫn mới cho gợi ý AI. Hãy xem lại gợi ý AI trước khi "
         "dùng lại.",
         "Đã ghi nhật ký thao tác tệp nhưng chưa lưu được đường dẫn mới cho gợi ý AI. Hãy xem lại gợi ý AI trước khi "
         "dùng lại."},
        {"private staging: a folder kept",
         "Đã giữ lại vùng tạm riêng: 1F00AA21-0000-4000-8000-000000000001: Dấu nhận vùng tạm không khớp.",
         "Đã giữ lại vùng tạm riêng: 1F00AA21-0000-4000-8000-000000000001: Dấu nhận vùng tạm không khớp."},
        {"private staging: a folder that changed",
         "Đã giữ lại thư mục tạm đã thay đổi hoặc đang được bảo vệ để khôi phục: 1F00AA21-0000-4000-8000-000000000001",
         "Đã giữ lại thư mục tạm đã thay đổi hoặc đang được bảo vệ để khôi phục: 1F00AA21-0000-4000-8000-000000000001"},
        {"private staging: a folder partly cleaned",
         "Tệp tạm được giữ lại hoặc mới dọn một phần: 1F00AA21-0000-4000-8000-000000000001: Tệp tạm đã thay đổi.",
         "Tệp tạm được giữ lại hoặc mới dọn một phần: 1F00AA21-0000-4000-8000-000000000001: Tệp tạm đã thay đổi."},
        {"private staging: the daily sweep", "Vùng tạm riêng: 2 thư mục tạm quá hạn đã được kiểm tra.",
         "Vùng tạm riêng: 2 thư mục tạm quá hạn đã được kiểm tra."},
        {"private staging: the sweep put off", "Chưa dọn vùng tạm riêng lần này: Handoffs: Không có quyền truy cập",
         "Chưa dọn vùng tạm riêng lần này: Handoffs: Không có quyền truy cập"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.origin);
        // In the rows whose text and shown are the same string, the check is that a message
        // already in Vietnamese passes through unchanged, including ids, colons and nested
        // reasons.
        EXPECT_EQ(kivoMessageVietnamese(test.text), test.shown);
    }
}

// One cause met by several files is one line that counts and names them; causes keep the order they
// first came in, and a reason that names its own file stands alone.
TEST(RunReport, OneCauseForSeveralFilesIsOneLine) {
    // Kept in variables because the problems and the expected lines both need them: this test is
    // about grouping, and the wording itself is fixed by the first table.
    const QString unwritable = RefusalTexts::folderNotWritable("/p/Alpha/Export").shown;
    const QString changed = RefusalTexts::sourceChanged().shown;
    // The causes are mixed on purpose, so grouping only neighbours would fail: a.png, c.png and
    // g.png share one but stand first, third and seventh. The reasons of d.png and e.png differ as
    // given, since each starts with its own file name; they can meet in one line only once that
    // name is set aside. The reason of f.png has its name inside the sentence, so it cannot be
    // shared.
    const QStringList lines = linesOf({
        {"a.png", unwritable},
        {"b.png", changed},
        {"c.png", unwritable},
        {"d.png", SystemError(EACCES, "d.png").description()},
        {"e.png", SystemError(EACCES, "e.png").description()},
        {"f.png", UndoBlockers::refusal("f.png", Instant{1})},
        {"g.png", unwritable},
        {"h.png", Metadata::notAPlainFile("h.png").shown},
    });
    // Eight problems make five lines. The group of a.png leads because a.png came first, even
    // though g.png joined it late, and b.png follows from second place. A cause met by one file
    // gets the plain name without a count, as for b.png and h.png.
    EXPECT_EQ(lines, (QStringList{
                         "3 tệp (a.png, c.png, g.png): " + unwritable,
                         "b.png: " + changed,
                         "2 tệp (d.png, e.png): Không có quyền truy cập",
                         UndoBlockers::refusal("f.png", Instant{1}),
                         "h.png: Không còn là tệp thông thường (đã mất, là liên kết tượng trưng hoặc thư mục)",
                     }));
    // No problems give an empty list, not a list with one empty line.
    EXPECT_TRUE(RunReport::lines({}).isEmpty());
}

TEST(RunReport, PastFiveNamesTheRestAreCounted) {
    QStringList names;
    // Counting from 1 makes names.first(n) end with IMG_n.jpg, so the expected texts can be read
    // off directly.
    for (int at = 1; at <= 109; ++at) {
        names << QStringLiteral("IMG_%1.jpg").arg(at);
    }
    // A single name has neither count nor brackets.
    EXPECT_EQ(RunReport::files(names.first(1)), "tệp IMG_1.jpg");
    // Five is the last length at which every name is written out, so nothing about further files
    // may appear.
    EXPECT_EQ(RunReport::files(names.first(5)), "5 tệp (IMG_1.jpg, IMG_2.jpg, IMG_3.jpg, IMG_4.jpg, IMG_5.jpg)");
    // The first length past the limit: five names, then 6 - 5 = 1 for the rest. The count in front
    // stays the full 6.
    EXPECT_EQ(RunReport::files(names.first(6)),
              "6 tệp (IMG_1.jpg, IMG_2.jpg, IMG_3.jpg, IMG_4.jpg, IMG_5.jpg và 1 tệp khác)");
    // The same list inside a whole sentence, where 109 - 5 = 104 files are only counted. This
    // shows that the cut-off reaches the recovery messages too, not just a direct call of files.
    EXPECT_EQ(RunReport::notRun(names),
              "Bị gián đoạn trước khi tới lượt: 109 tệp (IMG_1.jpg, IMG_2.jpg, IMG_3.jpg, IMG_4.jpg, IMG_5.jpg và 104 "
              "tệp khác) vẫn ở chỗ cũ, chưa thay đổi gì.");
    QStringList folders;
    for (int at = 1; at <= 126; ++at) {
        folders << QStringLiteral("Post%1").arg(at);
    }
    // Folders keep to the same limit with their own noun, which is repeated for the rest: 126 - 5
    // = 121 "thư mục trống khác".
    EXPECT_EQ(FolderRemovalTexts::finished(folders),
              "Đã xóa 126 thư mục trống (Post1, Post2, Post3, Post4, Post5 và 121 thư mục trống khác) mà lần hoàn "
              "tác bị gián đoạn chưa kịp xóa.");
}
