/*
 * Tests the functions behind the review of a finished rename. A journal entry's destination is
 * split into job, purpose and detail, the parts are joined into a new name, and that name decides
 * whether a preview may be asked for. The functions keep no state, so each table row stands alone.
 */
#include "app/pages/rename_review/rename_review.h"

#include <gtest/gtest.h>

using namespace kivo;
namespace Review = kivo::RenameReview;

namespace {

// The tests vary the destination, since the parts, the extension and the current name are all
// taken from it.
JournalEntry movedTo(const QString& destination) {
    JournalEntry entry;
    entry.operation.id = newUuid();
    entry.operation.source = FilePath::absolute(QStringLiteral("/home/me/Desktop/x"));
    entry.operation.destination = FilePath::absolute(destination);
    entry.status = OperationStatus::completed;
    return entry;
}

Project project(const QString& name, const QString& folder, QStringList aliases = {}) {
    return Project::make(name, FilePath::absolute(folder), std::move(aliases));
}

} // namespace

TEST(RenameReview, InitialPartsComeFromAStructuredStemOrTheDeepestProject) {
    // Print lies inside Lumen, so both folders match a file there and the deeper one must win. Two
    // projects share /w/Sen, and the first in the list is taken.
    const std::vector<Project> projects{
        project(QStringLiteral("Lumen"), QStringLiteral("/w/Lumen"), {QStringLiteral("LU"), QStringLiteral("LUM")}),
        project(QStringLiteral("Lumen Print"), QStringLiteral("/w/Lumen/Print")),
        project(QStringLiteral("Sen"), QStringLiteral("/w/Sen")),
        project(QStringLiteral("Sen Twin"), QStringLiteral("/w/Sen")),
    };
    struct Case {
        const char* destination;
        Review::Parts expected;
    };
    // The stem is cut at its first two dashes, so a-b-c-d gives a, b and c-d, and the parts keep
    // their spaces. One dash, as in one-two, is too few, and the project fills the job with its
    // first alias or its name without spaces. Folders match by whole names, so /w/Lumen Extra does
    // not belong to /w/Lumen.
    const Case cases[] = {
        {"/w/Other/QN-Social-Post15.psd", {"QN", "Social", "Post15"}},
        {"/w/Other/a-b-c-d.png", {"a", "b", "c-d"}},
        {"/w/Other/a--b.png", {"a", "", "b"}},
        {"/w/Other/ QN - S -x.png", {" QN ", " S ", "x"}},
        {"/w/Lumen/poster.png", {"LU", "", ""}},
        {"/w/Lumen/Print/one-two.png", {"LumenPrint", "", ""}},
        {"/w/Sen/banner.png", {"Sen", "", ""}},
        {"/w/Other/banner.png", {"", "", ""}},
        {"/w/Lumen Extra/banner.png", {"", "", ""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Review::initialParts(movedTo(QString::fromUtf8(c.destination)), projects), c.expected)
            << c.destination;
    }
}

TEST(RenameReview, NameIsTheStructuredNameWithTheCurrentExtension) {
    const JournalEntry psd = movedTo(QStringLiteral("/w/Lumen/old.psd"));
    struct Case {
        Review::Parts parts;
        std::optional<QString> name;
    };
    // Spaces and line breaks around a part are trimmed, and a dash inside the purpose is kept. A
    // dot, a backslash, a leading dash or a blank part gives no name at all.
    const Case cases[] = {
        {{"QN", "Social", "Post15"}, QStringLiteral("QN-Social-Post15.psd")},
        {{"  QN ", "Social\n", " Post15"}, QStringLiteral("QN-Social-Post15.psd")},
        {{"QN", "So-cial", "Post15"}, QStringLiteral("QN-So-cial-Post15.psd")},
        {{"QN", "v1.2", "Post15"}, std::nullopt},
        {{"QN", "a\\b", "Post15"}, std::nullopt},
        {{"-QN", "Social", "Post15"}, std::nullopt},
        {{"QN", "   ", "Post15"}, std::nullopt},
        {{"QN", "", "Post15"}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Review::name(psd, c.parts), c.name)
            << c.parts.job.toStdString() << "|" << c.parts.purpose.toStdString();
    }
    // A file without an extension gets no trailing dot.
    EXPECT_EQ(Review::name(movedTo(QStringLiteral("/w/Lumen/README")), {"QN", "Social", "Post15"}),
              QStringLiteral("QN-Social-Post15"));
}

// Whether "Xem trước…" may ask and, beside it while it may not, why: in one table.
TEST(RenameReview, PreviewNeedsANameOtherThanTheCurrentOne) {
    const JournalEntry structured = movedTo(QStringLiteral("/w/QN-Social-Post15.psd"));
    // Split into a, b and c-d and joined again, this gives the name it had, so it must count as
    // unchanged.
    const JournalEntry longer = movedTo(QStringLiteral("/w/a-b-c-d.png"));
    const QString same = QStringLiteral("Tên mới giống tên hiện tại: đổi một phần để có tên khác.");
    const struct {
        const char* name;
        const JournalEntry& entry;
        std::optional<QString> typed;
        bool asks;
        QString reason;
    } cases[] = {
        {"the name it has", structured, Review::name(structured, Review::initialParts(structured, {})), false, same},
        {"no name", structured, std::nullopt, false,
         "Nhập đủ Job, mục đích và chi tiết; không dùng dấu chấm hoặc ký tự đường dẫn."},
        {"another name", structured, Review::name(structured, {"QN", "Social", "Post16"}), true, ""},
        {"a detail with a dash, as it is", longer, Review::name(longer, Review::initialParts(longer, {})), false, same},
    };
    // The reason is empty exactly when the preview may be asked for.
    for (const auto& c : cases) {
        EXPECT_EQ(Review::canPreview(c.entry, c.typed), c.asks) << c.name;
        EXPECT_EQ(Review::previewBlockedReason(c.entry, c.typed), c.reason) << c.name;
    }
}
