/*
 * Checks the rules behind the review tray as pure functions: the path of the flying card, the
 * label of the execute button, whether it may run and the reason shown when it may not. The
 * button's rules take the number of operations and the list of check results. The helpers build
 * such results in three kinds: passed, blocked, and held back for a file that is still changing.
 */
#include "app/pages/sorting/sorting_review_rules.h"

#include "../../view_model/view_model_harness.h"
#include "core/operations/safety_validator.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kivo;
using namespace kivo::testing;

namespace {

// The helpers share one destination, because the rules tested here look at the source's name and
// the issue.
ValidationResult passed(const char* source) {
    return {fileMove(QString::fromUtf8(source), QStringLiteral("/p/Alpha/Reference/x.png")), std::nullopt};
}

ValidationResult blocked(const char* source) {
    return {fileMove(QString::fromUtf8(source), QStringLiteral("/p/Alpha/Reference/x.png")),
            QStringLiteral("Trùng tên: x.png đã tồn tại. Chưa ghi đè tệp nào.")};
}

// Changed moments ago: it waits, and keeps no other move from running.
ValidationResult held(const char* source) {
    // Nothing but this text sets a held move apart from a blocked one, so the rules must recognise
    // it. Changing the wording here alone would turn these moves into blocked ones.
    return {fileMove(QString::fromUtf8(source), QStringLiteral("/p/Alpha/Reference/x.png")),
            QStringLiteral("Tệp có thể đang được sửa. Đã giữ nguyên.")};
}

} // namespace

TEST(SortingReviewRules, TheFlightRisesTurnsShrinksAndVanishesJustBeforeItLands) {
    const QPointF start(100, 400);
    const QPointF end(500, 200);
    struct Case {
        double progress;
        QPointF centre;
        double rotation;
        double scale;
        double opacity;
    };
    // Position, turn and size are linear in progress, with a rise of 90 · sin(π · progress) on
    // top. Rotation is -8 + 24 · progress and scale 1 - 0.7 · progress: at 0.5 that is 4 and 0.65.
    // Opacity does not fade; it drops from 1 to 0 between 0.96 and 0.97.
    const Case cases[] = {
        {0, start, -8, 1, 1},
        // 90 above the middle of the chord (300, 300).
        {0.5, QPointF(300, 210), 4, 0.65, 1},
        {0.96, QPointF(484, 208 - 90 * std::sin(M_PI * 0.96)), 15.04, 0.328, 1},
        {0.97, QPointF(488, 206 - 90 * std::sin(M_PI * 0.97)), 15.28, 0.321, 0},
        {1, end, 16, 0.3, 0},
    };
    for (const Case& c : cases) {
        const auto frame = SortingReviewRules::flightFrame(start, end, c.progress, false);
        EXPECT_NEAR(frame.centre.x(), c.centre.x(), 1e-9) << "progress " << c.progress;
        EXPECT_NEAR(frame.centre.y(), c.centre.y(), 1e-9) << "progress " << c.progress;
        EXPECT_NEAR(frame.rotation, c.rotation, 1e-9) << "progress " << c.progress;
        EXPECT_NEAR(frame.scale, c.scale, 1e-9) << "progress " << c.progress;
        EXPECT_EQ(frame.opacity, c.opacity) << "progress " << c.progress;
    }
}

TEST(SortingReviewRules, UnderReducedMotionTheFlyingCardIsNeverSeen) {
    for (const double progress : {0.0, 0.5, 0.96, 1.0}) {
        const auto frame = SortingReviewRules::flightFrame({0, 0}, {10, 10}, progress, true);
        EXPECT_EQ(frame.opacity, 0) << "progress " << progress;
    }
}

TEST(SortingReviewRules, TheExecuteButtonNamesWhatItRunsAndRunsOnlyAFullyCheckedPlan) {
    const std::vector<ValidationResult> clear{passed("/in/a.png"), passed("/in/b.png")};
    EXPECT_EQ(SortingReviewRules::executeLabel(2, false, clear), QStringLiteral("Sắp xếp 2 tệp"));
    EXPECT_EQ(SortingReviewRules::executeLabel(1, true, {passed("/in/a.png")}), QStringLiteral("Hoàn tác 1 tệp"));
    // A held move is taken off the number, as it will not run now. A blocked one is not: it stops
    // the whole plan, so the label keeps the full count.
    EXPECT_EQ(SortingReviewRules::executeLabel(2, false, {passed("/in/a.png"), held("/in/b.png")}),
              QStringLiteral("Sắp xếp 1 tệp"))
        << "the held move waits";
    EXPECT_EQ(SortingReviewRules::executeLabel(2, false, {}), QStringLiteral("Sắp xếp 2 tệp")) << "not checked yet";
    EXPECT_EQ(SortingReviewRules::executeLabel(2, false, {passed("/in/a.png"), blocked("/in/b.png")}),
              QStringLiteral("Sắp xếp 2 tệp"));

    // Beside a button that is off, the reason, naming the files it is about; nothing beside one that
    // runs, nor while the view model is busy.
    const QString notChecked = QStringLiteral("Khay chưa được kiểm tra lại. Bấm “Quét lại” để kiểm tra rồi chạy.");
    const auto blockedFiles = [](const char* files) {
        return QStringLiteral(
                   "Chưa chạy được: %1 bị chặn, lý do ở dòng của tệp. Bỏ chọn, đổi tên, hoặc xử lý lý do rồi "
                   "quét lại.")
            .arg(QString::fromUtf8(files));
    };
    const ValidationResult waitsForFolder{fileMove("/Inbox2/d.png", "/p/Alpha/Reference/d.png"),
                                          SafetyValidator::folderUnreachable(FilePath::absolute("/Inbox2"))};
    struct Case {
        const char* name;
        bool busy;
        int operations;
        std::vector<ValidationResult> checks;
        bool runs;
        QString reason;
    };
    // The button runs when the page is idle, there are as many checks as operations, no check is
    // blocked and at least one passed. A busy page gives no reason, even with a blocked file.
    // Blocked files hide the reasons of held ones, and they alone are named. When nothing is
    // blocked but nothing passed either, the reasons for waiting follow one another: first files
    // still changing, then folders out of reach.
    const Case cases[] = {
        {"every check passed", false, 2, {passed("/in/a.png"), passed("/in/b.png")}, true, ""},
        {"busy", true, 2, {passed("/in/a.png"), passed("/in/b.png")}, false, ""},
        {"busy, one with an issue", true, 2, {passed("/in/a.png"), blocked("/in/b.png")}, false, ""},
        {"no operation", false, 0, {}, false, ""},
        {"one check fewer than operations", false, 2, {passed("/in/a.png")}, false, notChecked},
        {"one check more than operations", false, 1, {passed("/in/a.png"), passed("/in/b.png")}, false, notChecked},
        {"one issue", false, 2, {passed("/in/a.png"), blocked("/in/b.png")}, false, blockedFiles("tệp b.png")},
        {"one held back, the other clear", false, 2, {held("/in/a.png"), passed("/in/b.png")}, true, ""},
        {"every one held back",
         false,
         2,
         {held("/in/a.png"), held("/in/b.png")},
         false,
         "Chờ 2 tệp (a.png, b.png) đứng yên đủ 30 giây; Kivo tự kiểm tra lại."},
        {"one held back, one with an issue",
         false,
         3,
         {held("/in/a.png"), passed("/in/b.png"), blocked("/in/c.png")},
         false,
         blockedFiles("tệp c.png")},
        {"two with an issue beside one held back",
         false,
         3,
         {blocked("/in/a.png"), held("/in/b.png"), blocked("/in/c.png")},
         false,
         blockedFiles("2 tệp (a.png, c.png)")},
        {"one held back, one waiting for its folder",
         false,
         2,
         {held("/in/a.png"), waitsForFolder},
         false,
         "Chờ tệp a.png đứng yên đủ 30 giây; Kivo tự kiểm tra lại. Chờ cấp quyền lại thư mục của tệp d.png."},
    };
    for (const Case& c : cases) {
        // Both functions get the same input, so the button and the text beside it are checked for
        // agreement.
        EXPECT_EQ(SortingReviewRules::canExecute(c.busy, c.operations, c.checks), c.runs) << c.name;
        EXPECT_EQ(SortingReviewRules::executeBlockedReason(c.busy, c.operations, c.checks), c.reason) << c.name;
    }
}

TEST(SortingReviewRules, TheToggleSaysWhatItWillDo) {
    EXPECT_EQ(SortingReviewRules::toggleLabel(true), QStringLiteral("Thu gọn khay duyệt"));
    EXPECT_EQ(SortingReviewRules::toggleLabel(false), QStringLiteral("Xem tên và thư mục đích"));
}

TEST(SortingReviewRules, ApplyNameShowsForAnyDifferenceLetterCaseIncluded) {
    struct Case {
        const char* typed;
        bool shows;
    };
    // An empty field differs from the planned name too, so it also shows the button.
    const Case cases[] = {{"Alpha-01.png", false}, {"Alpha-02.png", true}, {"alpha-01.png", true}, {"", true}};
    for (const Case& c : cases) {
        EXPECT_EQ(SortingReviewRules::showsApplyName(QString::fromUtf8(c.typed), QStringLiteral("Alpha-01.png")),
                  c.shows)
            << c.typed;
    }
}
