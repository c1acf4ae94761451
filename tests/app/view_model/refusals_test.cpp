#include "app/view_model/refusals.h"

#include "view_model_harness.h"

#include <gtest/gtest.h>

using namespace kivo;
using namespace kivo::testing;

// One reason is one issue text word for word: a batch refused alike is counted together, a reason
// that names its own file stays alone, and a check that passed belongs to none.
TEST(Refusals, OperationsRefusedForOneReasonGoTogether) {
    const QString otherDisk = QStringLiteral("Chưa hỗ trợ chuyển khác ổ đĩa. Đã giữ nguyên tệp.");
    const OperationPlan plan = planOf({fileMove("/in/a.png", "/mnt/A/a.png"), fileMove("/in/b.png", "/A/b.png"),
                                       fileMove("/in/c.png", "/mnt/A/c.png"), fileMove("/in/d.png", "/A/d.png"),
                                       fileMove("/in/e.png", "/mnt/A/e.png"), fileMove("/in/f.png", "/A/f.png")});
    std::vector<ValidationResult> checks = passing(plan);
    checks[0].issue = otherDisk;
    checks[2].issue = otherDisk;
    checks[4].issue = otherDisk;
    checks[3].issue = QStringLiteral("Trùng tên: d.png đã tồn tại. Chưa ghi đè tệp nào.");
    checks[5].issue = QStringLiteral("Trùng tên: f.png đã tồn tại. Chưa ghi đè tệp nào.");

    EXPECT_EQ(Refusals::alikeCounts(checks), (std::vector<int>{3, 0, 3, 1, 3, 1}));
    const auto ids = [&](std::initializer_list<int> indices) {
        QSet<Uuid> set;
        for (const int index : indices) set.insert(plan.operations[std::size_t(index)].id);
        return set;
    };
    EXPECT_EQ(Refusals::alike(checks, plan.operations[2].id), ids({0, 2, 4}));
    EXPECT_EQ(Refusals::alike(checks, plan.operations[3].id), ids({3}));
    EXPECT_TRUE(Refusals::alike(checks, plan.operations[1].id).isEmpty()) << "a check that passed";
    EXPECT_TRUE(Refusals::alike(checks, newUuid()).isEmpty()) << "an operation the checks do not hold";
    EXPECT_TRUE(Refusals::alikeCounts({}).empty());

    EXPECT_EQ(Refusals::dropAlikeLabel(0), QString());
    EXPECT_EQ(Refusals::dropAlikeLabel(1), QString());
    EXPECT_EQ(Refusals::dropAlikeLabel(2), QStringLiteral("Bỏ cả 2 tệp cùng lý do"));
    EXPECT_EQ(Refusals::dropAlikeLabel(31), QStringLiteral("Bỏ cả 31 tệp cùng lý do"));
}
