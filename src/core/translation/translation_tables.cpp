/*
 * Holds two read-only lookup tables, one pairing raw labels with their Vietnamese and one listing
 * the recorded texts with theirs. Both are function-local statics: the first call builds the
 * table, and later calls return a reference to the same vector. The two are independent, so they
 * can be asked for in either order. The label rows are literals written here, while the recorded
 * rows come from calls to the functions that own the wording, so a change of wording there reaches
 * this table without an edit here.
 */
#include "core/translation/translation_tables.h"

#include "core/ai/ai_notes.h"
#include "core/base/path_safety.h"
#include "core/metadata/metadata.h"
#include "core/operations/interruption_texts.h"
#include "core/operations/refusal_texts.h"

// The display-time translation tables: the labels, and the texts the records keep in English, made of
// the constants that write them. Typographic dashes and spaces are part of the keys.

namespace kivo::translation_tables {

// Keys differ in letter case and form because they are the stored values themselves: "notRun" and
// "needsReview" are spelled as raw states, "No Idea" as a title. Changing a key here without
// changing the stored value breaks the match, and the user then sees the English text.
const std::vector<TextPair>& labels() {
    // Only the keys are distinct, so the table cannot be read backwards: "Working" and "active"
    // both give "Đang làm", and "skipped" and "dismissed" both give "Đã bỏ qua". The language lets
    // one thread build the table while others that arrive meanwhile wait for it.
    static const std::vector<TextPair> table{
        {QStringLiteral(u"Overview"), QStringLiteral(u"Tổng quan")},
        {QStringLiteral(u"Match"), QStringLiteral(u"Ghép dự án")},
        {QStringLiteral(u"Projects"), QStringLiteral(u"Dự án")},
        {QStringLiteral(u"Studio"), QStringLiteral(u"Công cụ")},
        {QStringLiteral(u"Companion"), QStringLiteral(u"Linh vật")},
        {QStringLiteral(u"History"), QStringLiteral(u"Lịch sử")},
        {QStringLiteral(u"Settings"), QStringLiteral(u"Cài đặt")},
        {QStringLiteral(u"Working"), QStringLiteral(u"Đang làm")},
        {QStringLiteral(u"Export"), QStringLiteral(u"Thành phẩm")},
        {QStringLiteral(u"Assets"), QStringLiteral(u"Tài nguyên")},
        {QStringLiteral(u"Reference"), QStringLiteral(u"Tham khảo")},
        {QStringLiteral(u"Ready"), QStringLiteral(u"Sẵn sàng")},
        {QStringLiteral(u"Probably"), QStringLiteral(u"Cần xác nhận")},
        {QStringLiteral(u"No Idea"), QStringLiteral(u"Chưa rõ dự án")},
        {QStringLiteral(u"All"), QStringLiteral(u"Tất cả")},
        {QStringLiteral(u"active"), QStringLiteral(u"Đang làm")},
        {QStringLiteral(u"dormant"), QStringLiteral(u"Tạm nghỉ")},
        {QStringLiteral(u"archived"), QStringLiteral(u"Đã lưu trữ")},
        {QStringLiteral(u"Timeline"), QStringLiteral(u"Tất cả tệp")},
        {QStringLiteral(u"Sessions"), QStringLiteral(u"Phiên làm việc")},
        {QStringLiteral(u"Versions"), QStringLiteral(u"Phiên bản")},
        {QStringLiteral(u"References"), QStringLiteral(u"Bộ sưu tập")},
        {QStringLiteral(u"Delivery"), QStringLiteral(u"Bàn giao")},
        {QStringLiteral(u"Rules"), QStringLiteral(u"Quy tắc")},
        {QStringLiteral(u"Batch Rename"), QStringLiteral(u"Đổi tên")},
        {QStringLiteral(u"Forgotten"), QStringLiteral(u"Tệp lâu chưa dùng")},
        {QStringLiteral(u"AI Suggestions"), QStringLiteral(u"Gợi ý AI")},
        {QStringLiteral(u"Today"), QStringLiteral(u"Hôm nay")},
        {QStringLiteral(u"Yesterday"), QStringLiteral(u"Hôm qua")},
        {QStringLiteral(u"Last 7 days"), QStringLiteral(u"7 ngày qua")},
        {QStringLiteral(u"planned"), QStringLiteral(u"Đã lập kế hoạch")},
        {QStringLiteral(u"prepared"), QStringLiteral(u"Đã chuẩn bị")},
        {QStringLiteral(u"started"), QStringLiteral(u"Đang thực hiện")},
        {QStringLiteral(u"completed"), QStringLiteral(u"Hoàn tất")},
        {QStringLiteral(u"failed"), QStringLiteral(u"Thất bại")},
        {QStringLiteral(u"skipped"), QStringLiteral(u"Đã bỏ qua")},
        {QStringLiteral(u"undone"), QStringLiteral(u"Đã hoàn tác")},
        {QStringLiteral(u"interrupted"), QStringLiteral(u"Bị gián đoạn")},
        {QStringLiteral(u"notRun"), QStringLiteral(u"Chưa thực hiện")},
        {QStringLiteral(u"needsReview"), QStringLiteral(u"Cần kiểm tra")},
        {QStringLiteral(u"suggested"), QStringLiteral(u"Có gợi ý")},
        {QStringLiteral(u"dismissed"), QStringLiteral(u"Đã bỏ qua")},
        {QStringLiteral(u"moved"), QStringLiteral(u"Đã chuyển")},
        {QStringLiteral(u"renamed"), QStringLiteral(u"Đã đổi tên")},
        {QStringLiteral(u"low"), QStringLiteral(u"Thấp")},
        {QStringLiteral(u"medium"), QStringLiteral(u"Vừa")},
        {QStringLiteral(u"high"), QStringLiteral(u"Cao")},
        {QStringLiteral(u"Partial name match"), QStringLiteral(u"Khớp một phần tên")},
        {QStringLiteral(u"Recent project activity"), QStringLiteral(u"Dự án có hoạt động gần đây")},
        {QStringLiteral(u"Related files in export window"), QStringLiteral(u"Có tệp liên quan cùng thời điểm")},
        {QStringLiteral(u"Explicitly confirmed file"), QStringLiteral(u"Bạn đã xác nhận tệp")},
        {QStringLiteral(u"Ambiguous competing project \u2014 review required"),
         QStringLiteral(u"Nhiều dự án tương đồng, cần xác nhận")},
    };
    // The reference stays valid until the static is destroyed at program exit, so callers need no
    // copy.
    return table;
}

// A text that records keep in English needs a row here to be found. One that carries a name is
// listed once, as a pattern, rather than once for each name.
const std::vector<RecordedText>& recordedTexts() {
    // Passed where a real file or folder name would go, so the text comes out with the marker in
    // the name's place. For example, nameConflict(name) gives the row for every name conflict,
    // whichever name the record holds. It is declared before the table because the table's
    // initializer uses it.
    static const QString name = QStringLiteral("%1");
    // Built on the first call rather than at program start, so the rows do not depend on the order
    // in which other source files initialize their statics. Texts that take no argument are fixed
    // and must match as a whole.
    static const std::vector<RecordedText> table{
        RefusalTexts::folderAccessMissing(),
        RefusalTexts::invalidName(),
        RefusalTexts::identical(),
        RefusalTexts::nameConflict(name),
        RefusalTexts::sourceChanged(),
        RefusalTexts::possiblyActive(),
        RefusalTexts::moveRoles(),
        RefusalTexts::renameRoles(),
        RefusalTexts::folderNotWritable(name),
        RefusalTexts::crossVolume(),
        RefusalTexts::inconsistentBatch(),
        RefusalTexts::folderInFilePlan(),
        RefusalTexts::staleUndo(),
        RefusalTexts::sharedDestination(),
        RefusalTexts::alreadyUndone(),
        RefusalTexts::notAFolder(name),
        RefusalTexts::outsideAccess(name),
        RefusalTexts::changedBeforeMove(),
        RefusalTexts::movedNotFlushed(),
        RefusalTexts::createdNotFlushed(),
        RefusalTexts::removedNotFlushed(),
        PathSafety::linkRefusal(name),
        Metadata::notAPlainFile(name),
        InterruptionTexts::operation(),
        InterruptionTexts::notRun(),
        InterruptionTexts::folder(),
        AINotes::quotaExhausted(),
        AINotes::cancelled(),
        AINotes::unreachable(),
        AINotes::timedOut(),
        AINotes::connectionLost(),
        AINotes::answerTooLarge(),
        AINotes::answerNotUnpacked(),
        AINotes::invalidAnswer(),
        AINotes::fileChangedAfterUpload(),
        AINotes::failed(),
        AINotes::automaticFailure(),
        AINotes::interrupted(),
        AINotes::renamed(),
    };
    // As with the labels, the same vector is handed out each time, and const keeps callers from
    // changing rows that others share.
    return table;
}

} // namespace kivo::translation_tables
