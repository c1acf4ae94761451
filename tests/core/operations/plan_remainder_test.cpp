/*
 * Checks how a plan and the journal entries of its run become the plan of what is still to do. Two
 * helpers build operations and entries; the test gives five operations the outcomes completed,
 * failed, absent, undone and planned, then compares counts, ids and order. A second call covers a
 * journal with no entry for the plan.
 */
#include "core/operations/plan_remainder.h"

#include <gtest/gtest.h>

using namespace kivo;

namespace {

PlannedOperation move(const Uuid& batch, const char* name) {
    return PlannedOperation{newUuid(),
                            batch,
                            FilePath::absolute(QStringLiteral("/in/") + QString::fromUtf8(name)),
                            FilePath::absolute(QStringLiteral("/Cafe/Working/") + QString::fromUtf8(name)),
                            FileIdentity{1, 2, 3, Instant{4}},
                            OperationType::move,
                            std::nullopt};
}

JournalEntry entry(const PlannedOperation& operation, OperationStatus status) {
    return JournalEntry{operation, Instant{10}, status, std::nullopt, std::nullopt};
}

} // namespace

// After a run, what the journal shows done leaves the plan; what it refused, failed or left unsettled
// stays under a new id, and what it never saw (held back from the run) keeps its own; all of it in
// plan order, in one new batch.
TEST(PlanRemainder, KeepsWhatTheRunDidNotDoInANewBatch) {
    const Uuid batch = newUuid();
    const OperationPlan plan =
        OperationPlan::make(batch, {move(batch, "done.png"), move(batch, "refused.png"), move(batch, "held.png"),
                                    move(batch, "undone.png"), move(batch, "unsettled.png")});
    using enum OperationStatus;
    // The first entry belongs to no operation of the plan and must not be counted: done is 2 from
    // the completed and the undone one.
    const std::vector<JournalEntry> entries{entry(move(newUuid(), "other.png"), completed),
                                            entry(plan.operations[0], completed), entry(plan.operations[1], failed),
                                            entry(plan.operations[3], undone), entry(plan.operations[4], planned)};
    const Instant now{20};

    const PlanRemainder::Remainder left = PlanRemainder::of(plan, entries, now);
    EXPECT_TRUE(left.ran);
    EXPECT_EQ(left.done, 2);
    EXPECT_NE(left.plan.id, batch);
    EXPECT_EQ(left.plan.createdAt, now);
    // An ASSERT, because the checks below index all three operations.
    ASSERT_EQ(left.plan.operations.size(), 3u);
    const PlannedOperation expected[] = {plan.operations[1], plan.operations[2], plan.operations[4]};
    for (size_t at = 0; at < 3; ++at) {
        const PlannedOperation& kept = left.plan.operations[at];
        EXPECT_EQ(kept.batchID, left.plan.id);
        EXPECT_EQ(kept.source, expected[at].source);
        EXPECT_EQ(kept.destination, expected[at].destination);
        EXPECT_EQ(kept.expected, expected[at].expected);
    }
    EXPECT_EQ(left.plan.operations[1].id, plan.operations[2].id) << "the journal never saw it";
    // Old ids map to new ones: old 1 now stands at 0 and old 4 at 2. Old 2, now at 1, is absent
    // because its id did not change.
    EXPECT_EQ(left.renewed, (std::map<Uuid, Uuid>{{plan.operations[1].id, left.plan.operations[0].id},
                                                  {plan.operations[4].id, left.plan.operations[2].id}}));

    const PlanRemainder::Remainder unknown = PlanRemainder::of(plan, {entries[0]}, now);
    EXPECT_FALSE(unknown.ran) << "the journal knows none of it";
    EXPECT_EQ(unknown.done, 0);
    EXPECT_EQ(unknown.plan.operations.size(), 5u);
    EXPECT_TRUE(unknown.renewed.empty());
}
