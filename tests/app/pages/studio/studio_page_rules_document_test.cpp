/*
 * Checks the rules by which the studio's document is changed and described, without a page or an
 * engine. An edit takes a state and returns a changed copy, so calls are chained by feeding each
 * result into the next. Where the collection or item to change is missing, some edits return no
 * state and others return the document unchanged, and the tests pin down which. The remaining
 * tests cover texts, limits and totals computed from files, checklists and journal entries.
 */
#include "app/pages/studio/studio_page_rules_document.h"

#include "core/base/json_codec.h"
#include "core/text/byte_count.h"

#include <gtest/gtest.h>

#include <limits>

using namespace kivo;
using namespace kivo::StudioPageRules;

namespace {

// All records share one identity, so only path and size tell them apart; rules that match by path
// can be tested without real files.
FileRecord sizedFile(const QString& path, std::uint64_t size = 1000) {
    const FilePath url = FilePath::absolute(path);
    return FileRecord{url, url.parent(), FileIdentity{1, 2, size, Instant{0}}, std::nullopt, std::nullopt};
}

// A record's id is its path, which makes the order and duplicates of a list easy to compare.
QStringList paths(const std::vector<FileRecord>& records) {
    QStringList list;
    for (const FileRecord& record : records) list.append(record.id());
    return list;
}

// Made anew in each run, so a test may rely on the two being different but not on which sorts
// first.
const Uuid lumen = newUuid();
const Uuid orbit = newUuid();

} // namespace

// White space is trimmed first, then outer dots, then the case is lowered, and only the result is
// checked. So \".PSD \" becomes \".PSD\", \"PSD\" and at last \"psd\".
TEST(StudioDocumentRules, RuleExtensionIsNormalisedThenChecked) {
    // Two code units that are read as one letter. After 19 letters it makes 20 characters in 21
    // units and is accepted, after 20 it makes 21 and is refused, so the limit counts characters
    // and not units. The accepted text comes back still decomposed.
    const QString decomposedA = QStringLiteral(u"a\u0309");
    struct Case {
        QString typed;
        std::optional<QString> expected;
    };
    const Case cases[] = {
        {".PSD ", "psd"},
        {"..psd..", "psd"},
        {"\n\tpsd\u2028", "psd"},
        {"png", "png"},
        {"3DS", "3ds"},
        // White space goes before the dots, so the inner space stays.
        {". psd", std::nullopt},
        {"psd .", std::nullopt},
        {"p-sd", std::nullopt},
        {"p+d", std::nullopt},
        {"ps d", std::nullopt},
        {"p.sd", std::nullopt},
        {"", std::nullopt},
        {".", std::nullopt},
        {"  ", std::nullopt},
        {QString(20, 'a'), QString(20, 'a')},
        {QString(21, 'a'), std::nullopt},
        {QString::fromUtf8("ảnh"), QString::fromUtf8("ảnh")},
        {QString::fromUtf8("ẢNH"), QString::fromUtf8("ảnh")},
        {QString(19, 'a') + decomposedA, QString(19, 'a') + decomposedA},
        {QString(20, 'a') + decomposedA, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ruleExtension(c.typed), c.expected) << "typed: " << c.typed.toStdString();
    }
}

TEST(StudioDocumentRules, TypedNamesAreTestedWithoutTheirSpaces) {
    EXPECT_EQ(trimmedName(QStringLiteral("  Moodboard \n")), QStringLiteral("Moodboard"));
    // The no-break space and the line separator count as white space too, as they can come in with
    // pasted text.
    EXPECT_EQ(trimmedName(QStringLiteral(u"\u00a0Ref\u2028")), QStringLiteral("Ref"));
    // A null text and one of nothing but spaces give no name at all, so callers have one case to
    // test instead of an empty string.
    for (const QString& empty : {QString(), QStringLiteral("   "), QStringLiteral(u"\u00a0\n\t")}) {
        EXPECT_EQ(trimmedName(empty), std::nullopt);
    }
}

TEST(StudioDocumentRules, LinksAreAddedOncePerPathInTheirFirstPlace) {
    const Uuid id = newUuid();
    StudioState studio = withCollection(StudioState{}, id, "Refs");
    // The result can be dereferenced because the collection was added just above; for an unknown
    // id there would be no value.
    studio = *withLinks(studio, id, {sizedFile("/p/b.png"), sizedFile("/p/a.png")});
    // Twice the same selection, then one that overlaps: the links already there keep their place.
    studio = *withLinks(studio, id, {sizedFile("/p/b.png"), sizedFile("/p/a.png")});
    // Only c is new here. It goes to the end and a stays second, which gives b, a, c.
    studio = *withLinks(studio, id, {sizedFile("/p/c.png"), sizedFile("/p/a.png")});
    EXPECT_EQ(paths(studio.collections.at(0).files), (QStringList{"/p/b.png", "/p/a.png", "/p/c.png"}));
    // An unknown collection gives no state, so the caller can tell that there is nothing to save.
    EXPECT_EQ(withLinks(studio, newUuid(), {sizedFile("/p/d.png")}), std::nullopt);
}

TEST(StudioDocumentRules, RemovingALinkTakesEveryRecordOfItsPathFromTheChosenCollectionOnly) {
    StudioState studio;
    // The path a.png is in the list twice on purpose: one removal must take both records and leave
    // b.png.
    const ReferenceCollection chosen{
        newUuid(), "A", {sizedFile("/p/a.png"), sizedFile("/p/b.png"), sizedFile("/p/a.png")}};
    const ReferenceCollection other{newUuid(), "B", {sizedFile("/p/a.png")}};
    studio.collections = {chosen, other};
    const std::optional<StudioState> changed = withoutLink(studio, chosen.id, "/p/a.png");
    ASSERT_TRUE(changed);
    EXPECT_EQ(paths(changed->collections.at(0).files), QStringList{"/p/b.png"});
    // The same path in another collection is a link of its own and has to stay.
    EXPECT_EQ(changed->collections.at(1), other);
    EXPECT_EQ(withoutLink(studio, newUuid(), "/p/a.png"), std::nullopt);
}

TEST(StudioDocumentRules, RemovingACollectionTakesEveryOneWithItsId) {
    StudioState studio;
    const Uuid twice = newUuid();
    // Two collections share an id, and removal must not stop at the first match: A and C go, B
    // stays.
    studio.collections = {{twice, "A", {}}, {newUuid(), "B", {}}, {twice, "C", {}}};
    const StudioState changed = withoutCollection(studio, twice);
    ASSERT_EQ(changed.collections.size(), 1u);
    EXPECT_EQ(changed.collections.front().name, "B");
    // Removing an id that is no longer there returns the state as it was, where withoutLink
    // returns none. The encoded documents are compared, so a change in any saved field would show.
    EXPECT_EQ(json::encodeDocument(withoutCollection(changed, twice)), json::encodeDocument(changed));
}

TEST(StudioDocumentRules, ChecklistItemsAreKeptAsTypedAndRemovedById) {
    const DeliveryItem first{newUuid(), "  in thử ", false};
    // Same label, different id: removing the first must leave this one, which a match by label
    // would not ensure.
    const DeliveryItem twin{newUuid(), "  in thử ", false};
    StudioState studio = withChecklistItem(StudioState{}, lumen, first);
    studio = withChecklistItem(studio, lumen, twin);
    const auto& list = studio.checklists.at(uuidText(lumen));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.front().label, QString::fromUtf8("  in thử "));

    studio = withoutChecklistItem(studio, lumen, first.id);
    EXPECT_EQ(studio.checklists.at(uuidText(lumen)), std::vector<DeliveryItem>{twin});
    // An emptied list stays under its key; a project without one gets none.
    studio = withoutChecklistItem(studio, lumen, twin.id);
    EXPECT_TRUE(studio.checklists.at(uuidText(lumen)).empty());
    EXPECT_FALSE(withoutChecklistItem(studio, orbit, twin.id).checklists.contains(uuidText(orbit)));
}

TEST(StudioDocumentRules, CheckingFindsTheItemOrChangesNothing) {
    const DeliveryItem item{newUuid(), "PDF", false};
    const StudioState studio = withChecklistItem(StudioState{}, lumen, item);
    const std::optional<StudioState> checked = withItemChecked(studio, lumen, item.id, true);
    ASSERT_TRUE(checked);
    EXPECT_TRUE(checked->checklists.at(uuidText(lumen)).front().checked);
    // Neither an unknown item nor a project without a checklist yields a state. The second case
    // uses a real item id, so the lookup has to stay within the given project.
    EXPECT_EQ(withItemChecked(studio, lumen, newUuid(), true), std::nullopt);
    EXPECT_EQ(withItemChecked(studio, orbit, item.id, true), std::nullopt);
}

TEST(StudioDocumentRules, ProjectsKeepTheirOwnRules) {
    StudioState studio = withRule(StudioState{}, lumen, "png", Category::assets);
    studio = withRule(studio, orbit, "png", Category::reference);
    // Setting an extension again replaces its category, for this project only: Lumen ends with
    // working while Orbit keeps reference.
    studio = withRule(studio, lumen, "png", Category::working);
    EXPECT_EQ(studio.categoryRules.at(uuidText(lumen)).at("png"), Category::working);
    EXPECT_EQ(studio.categoryRules.at(uuidText(orbit)).at("png"), Category::reference);

    // Removing the last rule leaves an empty map under the project's key, but removing from a
    // project that never had rules must not create a key.
    studio = withoutRule(studio, lumen, "png");
    EXPECT_TRUE(studio.categoryRules.at(uuidText(lumen)).empty());
    EXPECT_EQ(studio.categoryRules.at(uuidText(orbit)).size(), 1u);
    const Uuid none = newUuid();
    EXPECT_FALSE(withoutRule(studio, none, "png").categoryRules.contains(uuidText(none)));
}

TEST(StudioDocumentRules, RuleRowsFollowThePlainTextOrderOfTheExtension) {
    StudioState studio;
    // Added out of order, so the sorted rows cannot come from the order of insertion. A digit
    // sorts before letters, and ps comes before psd because it is its beginning.
    for (const char* extension : {"psd", "ai", "ps", "3ds"})
        studio = withRule(studio, lumen, extension, Category::assets);
    QStringList order;
    for (const auto& row : ruleRows(studio, lumen)) order.append(row.first);
    EXPECT_EQ(order, (QStringList{"3ds", "ai", "ps", "psd"}));
    EXPECT_TRUE(ruleRows(studio, orbit).empty());
    // With no project selected there are no rows, the same as for a project without rules.
    EXPECT_TRUE(ruleRows(studio, std::nullopt).empty());
    EXPECT_EQ(ruleText("psd", Category::exportFolder), QString::fromUtf8(".psd → Thành phẩm"));
}

TEST(StudioDocumentRules, ImageLimitsStayInTheirRanges) {
    struct Case {
        ImageLimit limit;
        std::int64_t value;
        std::int64_t stored;
    };
    // Values outside a range move to its nearest end: a width of -100 becomes 0 and 100100 becomes
    // 100000, while megabytes run from 1 to 50, so 0 becomes 1 and 51 becomes 50.
    const Case cases[] = {
        {ImageLimit::minimumWidth, 300, 300},         {ImageLimit::minimumWidth, -100, 0},
        {ImageLimit::minimumWidth, 100'100, 100'000}, {ImageLimit::minimumHeight, 1'200, 1'200},
        {ImageLimit::maximumMegabytes, 0, 1},         {ImageLimit::maximumMegabytes, 51, 50},
    };
    for (const Case& c : cases) {
        const StudioState changed = withImageLimit(StudioState{}, c.limit, c.value);
        // Starts from the defaults and changes one field, so the comparison also fails if setting
        // one limit touches another.
        ImageRequirements expected;
        switch (c.limit) {
        case ImageLimit::minimumWidth:
            expected.minimumWidth = c.stored;
            break;
        case ImageLimit::minimumHeight:
            expected.minimumHeight = c.stored;
            break;
        case ImageLimit::maximumMegabytes:
            expected.maximumMegabytes = c.stored;
            break;
        }
        EXPECT_EQ(changed.imageRequirements, expected) << "value " << c.value;
        EXPECT_TRUE(changed.valid());
    }
}

TEST(StudioDocumentRules, HandoffCheckOfAnEmptyInventory) {
    const HandoffCheck check = handoffCheck({});
    // The size text is taken from the same formatter the summary is expected to use, so this test
    // fixes the sentence and not the way sizes are written.
    EXPECT_EQ(handoffSummary(check), QString::fromUtf8("0 tệp · ") + ByteCount::fileText(0) +
                                         QString::fromUtf8(" · 0 nhóm phiên bản · 0 tên cần xem lại"));
    EXPECT_EQ(handoffMessage(check, 0),
              QString::fromUtf8("Nén toàn bộ dự án đã duyệt, gồm tệp ẩn. 0 tệp; 0 mục kiểm tra chưa xong; 0 nhóm "
                                "phiên bản. Giữ nguyên nguồn. ZIP đã xuất không có hoàn tác."));
}

// Whether the handoff may be reviewed and, while it may not, why: in one table.
TEST(StudioDocumentRules, TheHandoffReviewSaysWhyItWaits) {
    // The conditions are asked in this order: a project, its file list, at least one file. The
    // first that fails gives the reason, and the reason is empty when the review is allowed.
    const struct {
        const char* name;
        bool project;
        bool listed;
        bool empty;
        HandoffReview expected;
    } cases[] = {
        {"no project", false, false, false, {false, "Chọn một dự án ở trên để tạo ZIP bàn giao."}},
        {"its files not here yet",
         true,
         false,
         false,
         {false, "Chờ danh sách tệp của dự án; bấm “Làm mới” nếu nó chưa tải."}},
        {"no files", true, true, true, {false, "Dự án chưa có tệp nào để bàn giao."}},
        {"files", true, true, false, {true, ""}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(handoffReview(c.project, c.listed, c.empty), c.expected) << c.name;
    }
}

TEST(StudioDocumentRules, HandoffCheckCountsVersionsAndQuestionableNames) {
    std::vector<FileRecord> inventory;
    for (const char* name :
         {"poster.psd", "poster v2.psd", "mascot.ai", "mascot final.ai", "final.psd", "Screenshot 2024.png",
          "brief.txt", "contract.pdf", "moodboard.png", "palette.ase", "invoice.xlsx", "script.docx"}) {
        inventory.push_back(sizedFile(QStringLiteral("/p/Lumen/") + QString::fromUtf8(name)));
    }
    const HandoffCheck check = handoffCheck(inventory);
    // Twelve files of 1000 bytes give 12000. The two poster files and the two mascot files, which
    // differ by a version word, make the two groups; the lone final.psd makes none.
    EXPECT_EQ(check, (HandoffCheck{12, 12'000, 2, 2}));
    EXPECT_EQ(handoffSummary(check), QString::fromUtf8("12 tệp · ") + ByteCount::fileText(12'000) +
                                         QString::fromUtf8(" · 2 nhóm phiên bản · 2 tên cần xem lại"));
    const std::vector<DeliveryItem> checklist{{newUuid(), "PDF", true}, {newUuid(), "In", false}};
    // Of the two checklist items one is ticked, so the message counts one as open. It is the open
    // ones that matter, not the length of the list.
    EXPECT_EQ(handoffMessage(check, openItems(checklist)),
              QString::fromUtf8("Nén toàn bộ dự án đã duyệt, gồm tệp ẩn. 12 tệp; 1 mục kiểm tra chưa xong; 2 nhóm "
                                "phiên bản. Giữ nguyên nguồn. ZIP đã xuất không có hoàn tác."));
}

TEST(StudioDocumentRules, TotalSizeSaturatesAtTheLargestSignedNumber) {
    // The total is unsigned but stops at the largest signed value, so it still fits where a signed
    // 64-bit number is expected.
    constexpr std::uint64_t largest = std::uint64_t(std::numeric_limits<std::int64_t>::max());
    struct Case {
        std::vector<std::uint64_t> sizes;
        std::uint64_t expected;
    };
    // The sum of largest - 1 and 1 is exactly the limit and still correct; one more has to stop
    // there. In the last row each big size is 2^62, so the second already passes the limit by one,
    // and the total must stay put for the sizes that follow.
    const Case cases[] = {
        {{}, 0},
        {{1, 2, 3}, 6},
        {{largest - 1, 1}, largest},
        {{largest, 1}, largest},
        // Each size is clamped first, so these would wrap a plain unsigned sum back to small numbers.
        {{std::numeric_limits<std::uint64_t>::max(), 2}, largest},
        {{largest / 2 + 1, largest / 2 + 1, largest / 2 + 1, 5}, largest},
    };
    for (const Case& c : cases) {
        std::vector<FileRecord> inventory;
        // The current length of the list numbers the files, so each gets a path of its own.
        for (std::uint64_t size : c.sizes)
            inventory.push_back(sizedFile("/p/f" + QString::number(inventory.size()), size));
        EXPECT_EQ(totalSize(inventory), c.expected) << "files: " << c.sizes.size();
    }
}

TEST(StudioDocumentRules, HandoffTitleNamesTheArchiveAndItsStatus) {
    JournalEntry entry;
    entry.operation.destination = FilePath::absolute("/out/Lumen-handoff.zip");
    entry.status = OperationStatus::completed;
    // Only the archive's file name is shown, without its folder, followed by the status in words.
    // The second check changes nothing but the status, so the name part must stay the same.
    EXPECT_EQ(handoffTitle(entry), QString::fromUtf8("Lumen-handoff.zip · Hoàn tất"));
    entry.status = OperationStatus::failed;
    EXPECT_EQ(handoffTitle(entry), QString::fromUtf8("Lumen-handoff.zip · Thất bại"));
}
