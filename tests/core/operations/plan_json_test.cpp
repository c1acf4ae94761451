/*
 * Checks that planned operations and whole plans survive being written as JSON and read back, and
 * that reading is strict about type words and required keys but lenient about extra ones. A helper
 * builds operations with fresh ids and fixed paths. The tests write them out, then compare what
 * comes back or damage the JSON before reading it.
 */
#include "core/base/json_codec.h"
#include "core/operations/plan.h"

#include <gtest/gtest.h>

using namespace kivo;
using json::Json;

namespace {

// The paths carry a Vietnamese letter, spaces, # and %, so a round trip also shows that such
// characters come back unchanged.
PlannedOperation operation(OperationType type, std::optional<FileIdentity> expected, std::optional<Uuid> reverses) {
    return PlannedOperation{newUuid(),
                            newUuid(),
                            FilePath::absolute(QString::fromUtf8("/Inbox/Bìa #1.png")),
                            FilePath::absolute("/Work/Acme/Export/cover 100%.png"),
                            expected,
                            type,
                            reverses};
}

} // namespace

TEST(PlanJson, OperationsRoundTripAndLeaveOutAbsentMembers) {
    const PlannedOperation bare = operation(OperationType::createDirectory, std::nullopt, std::nullopt);
    const Json written = json::toJson(bare);
    EXPECT_FALSE(written.contains("expected"));
    EXPECT_FALSE(written.contains("reverses"));
    EXPECT_EQ(written["type"], "createDirectory");
    EXPECT_EQ(json::fromJson<PlannedOperation>(written), bare);

    // UINT64_MAX has no exact double, so this identity tries the widest integer; 1.25 is exact in
    // binary, so equality is fair.
    const PlannedOperation undo =
        operation(OperationType::undo, FileIdentity{UINT64_MAX, 42, 7, Instant{1.25}}, newUuid());
    const Json undoJson = json::toJson(undo);
    EXPECT_EQ(undoJson["reverses"], uuidText(*undo.reverses).toStdString());
    EXPECT_EQ(json::fromJson<PlannedOperation>(undoJson), undo);
}

TEST(PlanJson, PlanDocumentRoundTrips) {
    const Uuid batch = newUuid();
    PlannedOperation move = operation(OperationType::move, FileIdentity{1, 2, 3, Instant{4.5}}, std::nullopt);
    // The helper gave the move a batch id of its own, so it is put into the plan's batch here.
    move.batchID = batch;
    const OperationPlan plan =
        OperationPlan::make(batch, {move, operation(OperationType::rename, std::nullopt, std::nullopt)});
    EXPECT_EQ(json::decodeDocument<OperationPlan>(json::encodeDocument(plan)), plan);
}

TEST(PlanJson, ReadingRefusesUnknownTypesAndMissingRequiredKeys) {
    Json written = json::toJson(operation(OperationType::move, std::nullopt, std::nullopt));
    // One capital letter is enough to make the type unknown.
    written["type"] = "Move";
    EXPECT_THROW(json::fromJson<PlannedOperation>(written), json::DecodeError);

    Json plan = json::toJson(OperationPlan::make(newUuid(), {}));
    plan.erase("createdAt");
    EXPECT_THROW(json::fromJson<OperationPlan>(plan), json::DecodeError);

    Json withoutSource = json::toJson(operation(OperationType::move, std::nullopt, std::nullopt));
    withoutSource.erase("source");
    EXPECT_THROW(json::fromJson<PlannedOperation>(withoutSource), json::DecodeError);

    Json extra = json::toJson(operation(OperationType::rename, std::nullopt, std::nullopt));
    extra["unknown"] = 1;
    EXPECT_NO_THROW(json::fromJson<PlannedOperation>(extra));
}

TEST(PlanJson, StatusRawValuesAreExact) {
    EXPECT_EQ(json::fromRawValue<OperationStatus>("undone"), OperationStatus::undone);
    // The raw lookup answers nullopt for an unknown word, where fromJson throws.
    EXPECT_EQ(json::fromRawValue<OperationStatus>("Completed"), std::nullopt);
    EXPECT_EQ(json::fromRawValue<OperationType>("createDirectory"), OperationType::createDirectory);
}
