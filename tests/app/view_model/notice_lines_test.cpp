/*
 * Checks NoticeLines::settled, which goes through notice lines and asks two callbacks whether the
 * remaining work or the batch a line refers to is still there. Depending on the answers a line
 * keeps its full text, is cut down to its lasting text, or is removed.
 */
#include "app/view_model/notice_lines.h"

#include <gtest/gtest.h>

#include <set>

using namespace kivo;

// A line that offers what can lapse reads what stays true of it once the rest it speaks of no longer
// waits or its batch can no longer be undone, or goes when nothing does; the others never change.
TEST(NoticeLinesTest, ALineSaysItsOfferOnlyWhileItHolds) {
    const Uuid rest = newUuid();
    const Uuid batch = newUuid();
    const QString full = QStringLiteral("gián đoạn: còn 3 tệp ở đây để làm nốt.");
    const QString lasting = QStringLiteral("gián đoạn sau khi đã đổi tên 2 tệp.");
    struct Case {
        const char* what;
        NoticeLine line;
        // What the two callbacks answer for every id in the case. They matter only where the line
        // carries the matching id.
        bool restWaits;
        bool undoable;
        std::vector<QString> shown;
    };
    // One lapsed offer is enough to switch to the lasting text, even if the other still holds. In
    // "offer of an undo only" there is no rest id, so the batch alone decides. A lasting text that
    // is present but blank removes the line, while an absent one means the line never changes.
    const std::vector<Case> cases{
        {"rest waiting, batch undoable", {full, lasting, rest, batch}, true, true, {full}},
        {"rest run or dropped", {full, lasting, rest, batch}, false, true, {lasting}},
        {"batch undone", {full, lasting, rest, batch}, true, false, {lasting}},
        {"both", {full, lasting, rest, batch}, false, false, {lasting}},
        {"nothing true left", {full, QString(), rest, std::nullopt}, false, true, {}},
        {"offer of an undo only", {full, lasting, std::nullopt, batch}, false, false, {lasting}},
        {"no offer: never changes", {full, std::nullopt, std::nullopt, std::nullopt}, false, false, {full}},
        {"no lasting: its ids play no part", {full, std::nullopt, rest, batch}, false, false, {full}},
    };
    for (const Case& c : cases) {
        std::set<Uuid> asked;
        const std::vector<NoticeLine> settled = NoticeLines::settled(
            {c.line},
            [&](const Uuid& id) {
                asked.insert(id);
                return c.restWaits;
            },
            [&](const Uuid& id) {
                asked.insert(id);
                return c.undoable;
            });
        std::vector<QString> shown;
        for (const NoticeLine& line : settled) {
            shown.push_back(line.text);
        }
        EXPECT_EQ(shown, c.shown) << c.what;
        // A line that was cut down must also have lost its ids and its lasting text. With nothing
        // left to ask about, settling it again cannot change it.
        if (!settled.empty() && settled.front().text == lasting) {
            EXPECT_EQ(settled.front(), (NoticeLine{lasting, std::nullopt, std::nullopt, std::nullopt}))
                << c.what << ": lapsed for good";
        }
    }
}

// Lines keep their order; only the lapsed one changes.
TEST(NoticeLinesTest, OtherLinesStayInPlace) {
    const Uuid kept = newUuid();
    const Uuid gone = newUuid();
    // The first line offers nothing, the second refers to work that is gone and has nothing
    // lasting to say, and the third refers to work that still waits.
    const std::vector<NoticeLine> lines{{QStringLiteral("a"), std::nullopt, std::nullopt, std::nullopt},
                                        {QStringLiteral("b"), QString(), gone, std::nullopt},
                                        {QStringLiteral("c"), QStringLiteral("c'"), kept, std::nullopt}};
    // The undo callback's answer plays no part here, because none of the three lines has a batch
    // id.
    const std::vector<NoticeLine> settled = NoticeLines::settled(
        lines, [&](const Uuid& id) { return id == kept; }, [](const Uuid&) { return true; });
    // Whole lines are compared, not just texts: the third must keep its id and lasting text so
    // that it can still lapse later.
    EXPECT_EQ(settled, (std::vector<NoticeLine>{lines[0], lines[2]}));
}
