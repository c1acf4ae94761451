/*
 * Checks that AI records stay attached to a file after a plan has moved or renamed it. follow()
 * takes operations and the ids of the completed ones, updates the records whose path and identity
 * match, and returns whether anything changed. The move must be followed first, because the rename
 * starts at its destination.
 */
#include "core/ai/ai_state.h"

#include <gtest/gtest.h>

using namespace kivo;

TEST(AIStateFollow, RecordsFollowCompletedOperationsOfTheirOwnVersion) {
    const FilePath source = FilePath::absolute("/in/a.png");
    const FileIdentity identity{1, 2, 3, Instant::fromUnixSeconds(100)};
    AIState state;
    AIRecord record;
    record.file = FileRecord{source, source.parent(), identity, Instant::fromUnixSeconds(50), QString("image/png")};
    record.status = AIRecordStatus::suggested;
    AIRecord other = record;
    // Same path but size 99 instead of 3, so the operations on identity must leave this record
    // alone.
    other.file.identity.size = 99;
    state.records = {record, other};

    const Uuid batch = newUuid();
    PlannedOperation move{newUuid(),           batch, source, FilePath::absolute("/out/b.png"), identity,
                          OperationType::move, {}};
    PlannedOperation skipped = move;
    skipped.id = newUuid();

    // The completed list names another id, so nothing may change.
    EXPECT_FALSE(state.follow({skipped}, {move.id}));
    EXPECT_TRUE(state.follow({move}, {move.id}));
    EXPECT_EQ(state.records[0].file.url, move.destination);
    EXPECT_EQ(state.records[0].file.sourceFolder, FilePath::absolute("/out"));
    EXPECT_EQ(state.records[0].file.created, record.file.created);
    EXPECT_EQ(state.records[0].status, AIRecordStatus::suggested);
    EXPECT_EQ(state.records[1].file.url, source) << "another version stays";

    // A completed rename also dismisses the suggestion, which a move does not.
    PlannedOperation rename{
        newUuid(), batch, move.destination, FilePath::absolute("/out/c.png"), identity, OperationType::rename, {}};
    EXPECT_TRUE(state.follow({rename}, {rename.id}));
    EXPECT_EQ(state.records[0].status, AIRecordStatus::dismissed);
    EXPECT_EQ(state.records[0].note, "Renamed through the reviewed plan. Undo is available in History.");
}
