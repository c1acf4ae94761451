/*
 * Checks how an engine method becomes a call object and a future. EngineCall::make takes the
 * method as a template argument and returns both: the call carries the method's name and
 * arguments, the future hears the reply. The tests read what was recorded, settle or drop calls,
 * and try a client that was never started.
 */
#include "app/engine_link/engine_call.h"
#include "app/engine_link/engine_client.h"
#include "support/awaited.h"

#include <gtest/gtest.h>

using namespace kivo;

TEST(EngineCall, NamesItsMethodAndKeepsTheArgumentsAsTheMethodTakesThem) {
    const JournalEntry entry;
    const auto [rename, renamed] = EngineCall::make<&Plans::renamePlan>(entry, QStringLiteral("Bìa.png"));
    EXPECT_EQ(rename.method(), QStringLiteral("renamePlan"));
    const std::any recorded = rename.arguments();
    // Two arguments are recorded as one tuple. The pointer form of any_cast gives null for another
    // type instead of throwing, so the assertion can report it.
    const auto* both = std::any_cast<std::tuple<JournalEntry, QString>>(&recorded);
    ASSERT_NE(both, nullptr);
    EXPECT_EQ(std::get<1>(*both), QStringLiteral("Bìa.png"));

    // One argument is kept as itself, converted to the parameter's type; none leaves nothing.
    const auto [key, keyed] = EngineCall::make<&OnlineAI::saveAIKey>(QLatin1String("k-1"));
    EXPECT_EQ(key.method(), QStringLiteral("saveAIKey"));
    EXPECT_EQ(std::any_cast<QString>(key.arguments()), QStringLiteral("k-1"));
    const auto [scan, scanned] = EngineCall::make<&Folders::scan>();
    EXPECT_EQ(scan.method(), QStringLiteral("scan"));
    EXPECT_FALSE(scan.arguments().has_value());

    // Methods that change nothing and methods that answer nothing are named the same way.
    EXPECT_EQ(engineMethodName<&Studio::editRename>(), QStringLiteral("editRename"));
    EXPECT_EQ(engineMethodName<&EngineWorker::revealAppStorage>(), QStringLiteral("revealAppStorage"));
}

TEST(EngineCall, IsAnsweredOnceAndCancelledWhenDroppedUnanswered) {
    auto [call, answer] = EngineCall::make<&Plans::cleanPlan>();
    // cleanPlan replies with an OperationPlan, so a Snapshot reply is turned away and the future
    // stays open for the right type.
    EXPECT_FALSE(call.answer(EngineReply<Snapshot>{Snapshot{}, {}}));
    EXPECT_FALSE(answer.isFinished());
    EXPECT_TRUE(call.answer(EngineReply<OperationPlan>{std::nullopt, QStringLiteral("first")}));
    // The first accepted answer stands: neither this refusal nor the cancel after it may replace
    // it.
    call.refuse(QStringLiteral("second"));
    call.cancel();
    ASSERT_TRUE(answer.isFinished());
    EXPECT_FALSE(answer.isCanceled());
    EXPECT_EQ(answer.result().error, QStringLiteral("first"));

    QFuture<EngineReply<Snapshot>> dropped;
    {
        auto made = EngineCall::make<&Folders::scan>();
        // Copied out so that the future outlives the pair; the call dies unanswered at the closing
        // brace, which cancels it.
        dropped = made.second;
    }
    EXPECT_TRUE(dropped.isFinished());
    EXPECT_TRUE(dropped.isCanceled());
}

TEST(EngineCall, ReachesNoEngineBeforeItStarts) {
    EngineClient client;
    EXPECT_EQ(awaited(client.call<&Folders::scan>()).error, QStringLiteral("Kivo chưa sẵn sàng xử lý tệp."));
    const auto revealed = awaited(client.call<&EngineWorker::revealAppStorage>());
    EXPECT_FALSE(revealed.ok());
    EXPECT_EQ(revealed.error, QStringLiteral("Kivo chưa sẵn sàng xử lý tệp."));
}
