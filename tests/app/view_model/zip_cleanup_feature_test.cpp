/*
 * Drives the view model's loop of automatic ZIP clean-up passes against a scripted engine. A test
 * applies a snapshot with or without a rule, gives the event loop a turn, counts the passes that
 * reached the engine and answers them by call index. That shows when a pass starts, what holds it
 * back, when the next one follows and what its answer changes on screen. The order matters: a pass
 * starts on a later turn of the event loop, and it stays open until the test answers it.
 */
#include "view_model_harness.h"

#include "support/wait_for.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

using namespace kivo;
using namespace kivo::testing;
using namespace std::chrono_literals;

namespace {

const QString reviewOpen = QStringLiteral("Đang có lượt duyệt tệp. Hoàn tất hoặc bỏ lượt đó để dọn ZIP.");

// Two calls give two different rules, because the ids are new each time. A test that means the
// same rule must keep one in a variable and reuse it.
ZipCleanupRule rule() {
    return ZipCleanupRule{newUuid(), newUuid(), Instant{100}};
}

// A snapshot whose settings hold `rule` (none: switched off).
Snapshot withRule(std::optional<ZipCleanupRule> rule, std::optional<QString> status = std::nullopt) {
    Snapshot snapshot;
    snapshot.state.settings.zipCleanupRule = std::move(rule);
    snapshot.zipCleanupStatus = std::move(status);
    return snapshot;
}

} // namespace

class ZipCleanupTest : public ViewModelTest {
protected:
    // Counts passes that were requested, whether or not they have been answered.
    size_t passes() const {
        return static_cast<size_t>(script->methods().count(QStringLiteral("checkAutomaticZipCleanup")));
    }
};

TEST_F(ZipCleanupTest, ARuleStartsAPassAtOnceAndTheSameRuleNoOther) {
    // An hour is far longer than the test runs, so a second pass could not be put down to the
    // period.
    loopPeriods.zipCleanup = 1h;
    auto viewModel = started();
    const ZipCleanupRule on = rule();

    // The rule arrives with the answer of the action that saved it; the pass waits for that action.
    viewModel->settings()->save(Settings{});
    // Call 0 is the save. Its answer brings the rule in, but the pass becomes call 1 only after
    // the event loop has turned.
    script->answer(0, withRule(on));
    EXPECT_EQ(passes(), 0u);
    QCoreApplication::processEvents();
    ASSERT_EQ(passes(), 1u);
    // A pass shows as busy on the clean-up part alone; the view model as a whole stays free for
    // other actions.
    EXPECT_TRUE(viewModel->zipCleanup()->busy());
    EXPECT_FALSE(viewModel->busy());

    // The same rule comes in again while its pass is open, and once more after the pass has ended.
    // Neither may start another pass.
    viewModel->apply(withRule(on));
    script->answer(1, withRule(on, QStringLiteral("1 ZIP vào Thùng rác · 0 ZIP mới đang chờ.")));
    EXPECT_EQ(viewModel->zipCleanup()->status(), QStringLiteral("1 ZIP vào Thùng rác · 0 ZIP mới đang chờ."));
    EXPECT_FALSE(viewModel->zipCleanup()->busy());
    viewModel->apply(withRule(on));
    letTimersRun(50ms);
    EXPECT_EQ(passes(), 1u);
}

TEST_F(ZipCleanupTest, PassesRepeatOncePerPeriodAfterEachEnds) {
    loopPeriods.zipCleanup = 30ms;
    auto viewModel = started();
    const ZipCleanupRule on = rule();
    viewModel->apply(withRule(on));
    // The 20 seconds are an upper limit, not a delay: the wait returns as soon as the count is
    // reached.
    ASSERT_TRUE(QTest::qWaitFor([&] { return passes() == 1; }, 20000));

    // The next wait starts only when the pass has ended.
    letTimersRun(100ms);
    // More than three periods of 30 ms have gone by with the pass unanswered, and still no second
    // one was sent.
    EXPECT_EQ(passes(), 1u);
    // The newest call is the pass that is still open, so the last index always finds it here.
    script->answer(script->calls.size() - 1, withRule(on));
    ASSERT_TRUE(QTest::qWaitFor([&] { return passes() == 2; }, 20000));
    script->answer(script->calls.size() - 1, withRule(on));
    ASSERT_TRUE(QTest::qWaitFor([&] { return passes() == 3; }, 20000));

    // Switched off during a pass: it ends and nothing follows.
    viewModel->apply(withRule(std::nullopt));
    script->answer(script->calls.size() - 1, withRule(std::nullopt));
    letTimersRun(100ms);
    EXPECT_EQ(passes(), 3u);
}

TEST_F(ZipCleanupTest, SwitchingOffDuringTheWaitEndsTheLoopAndANewRuleRestartsIt) {
    loopPeriods.zipCleanup = 30ms;
    auto viewModel = started();
    const ZipCleanupRule first = rule();
    viewModel->apply(withRule(first));
    QCoreApplication::processEvents();
    // Answering the pass first puts the loop into its wait, which is the state in which the rule
    // is then taken away.
    script->answer(0, withRule(first));
    viewModel->apply(withRule(std::nullopt));
    letTimersRun(100ms);
    EXPECT_EQ(passes(), 1u);

    // Switched on again (a new id), and then replaced by another rule: each starts at once.
    loopPeriods.zipCleanup = 1h;
    const ZipCleanupRule second = rule();
    viewModel->apply(withRule(second));
    QCoreApplication::processEvents();
    ASSERT_EQ(passes(), 2u);
    script->answer(1, withRule(second));
    // Another call of rule() gives a third id, so this counts as a replacement although the second
    // rule is still on.
    viewModel->apply(withRule(rule()));
    QCoreApplication::processEvents();
    EXPECT_EQ(passes(), 3u);
}

TEST_F(ZipCleanupTest, AnOpenReviewHoldsEveryPassBack) {
    const OperationPlan plan = planOf({fileMove("/in/a.png", "/Cafe/Working/a.png")});
    struct Case {
        const char* name;
        std::function<void(KivoViewModel&)> open;
        bool restored;
    };
    // The lambdas hold the plan by reference, so it has to outlive the table. The last case opens
    // nothing itself, since its review comes from the session file.
    const std::vector<Case> cases = {
        {"review", [&](KivoViewModel& viewModel) { viewModel.review()->setPlan(plan); }, false},
        {"tray", [&](KivoViewModel& viewModel) { viewModel.quickMove()->setPlan(plan); }, false},
        {"inline rename", [&](KivoViewModel& viewModel) { viewModel.studioRename()->setPlan(plan); }, false},
        {"restored review", [](KivoViewModel&) {}, true},
    };
    // Each round makes a new view model with a new script, so the pass count starts again at zero.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        QFile::remove(sessionFile().path()); // each case starts without a saved review
        if (test.restored) {
            WorkspaceSession saved;
            saved.pendingReview = plan;
            // Has to be on disk before started(), which is where the session is restored.
            writeFile(sessionFile(), json::encodeDocument(saved));
        }
        auto viewModel = started();
        test.open(*viewModel);
        viewModel->apply(withRule(rule()));
        QCoreApplication::processEvents();
        EXPECT_EQ(viewModel->zipCleanup()->status(), reviewOpen);
        EXPECT_EQ(passes(), 0u);
        EXPECT_FALSE(viewModel->zipCleanup()->busy());
    }
}

TEST_F(ZipCleanupTest, APassKeepsTheIssuesShownBeforeItOnceEachInOrder) {
    loopPeriods.zipCleanup = 1h;
    auto viewModel = started();
    const ZipCleanupRule on = rule();
    // Three issues here and two in the pass share one text, so four remain. They come out in plain
    // character order, not in order of arrival: "Ảnh" follows "Không" because its first letter has
    // the higher code, where a Vietnamese dictionary order would put it near A.
    Snapshot scanned = withRule(on);
    scanned.issues = {QStringLiteral("Không mở được thư mục Tải về."), QStringLiteral("Ảnh trùng tên."),
                      QStringLiteral("A folder moved.")};
    scanned.messages = {QStringLiteral("scanned")};
    viewModel->apply(scanned);
    QCoreApplication::processEvents();

    Snapshot pass = withRule(on);
    pass.issues = {QStringLiteral("Ảnh trùng tên."), QStringLiteral("B archive kept.")};
    script->answer(0, pass);
    EXPECT_EQ(viewModel->issues(), (QStringList{"A folder moved.", "B archive kept.", "Không mở được thư mục Tải về.",
                                                QStringLiteral("Ảnh trùng tên.")}));
    // Messages are not merged as issues are: the pass brings none, so "scanned" does not stay.
    EXPECT_TRUE(viewModel->messages().isEmpty());
}

TEST_F(ZipCleanupTest, APassYieldsToOtherWork) {
    loopPeriods.zipCleanup = 1h;
    auto viewModel = started();
    const ZipCleanupRule on = rule();
    viewModel->apply(withRule(on));
    // The scan takes call 0 before the queued loop gets its turn, so the loop finds the view model
    // busy and sends nothing.
    viewModel->scan(); // busy before the loop's first turn
    QCoreApplication::processEvents();
    EXPECT_EQ(passes(), 0u);
    script->answer(0, withRule(on));

    // One pass at a time: the settings page's request during a pass does nothing.
    viewModel->zipCleanup()->check();
    viewModel->zipCleanup()->check();
    EXPECT_EQ(passes(), 1u);
    EXPECT_FALSE(viewModel->busy());
}

TEST_F(ZipCleanupTest, WithoutAnEngineThereIsNoLoop) {
    loopPeriods.zipCleanup = 10ms;
    auto viewModel = make();
    // The start is refused before any rule arrives, so neither the rule nor an explicit check may
    // reach the engine, even after five periods of 10 ms.
    script->startFails(QStringLiteral("Cannot open app session lock."));
    viewModel->apply(withRule(rule()));
    viewModel->zipCleanup()->check();
    letTimersRun(50ms);
    EXPECT_TRUE(script->calls.empty());
    EXPECT_EQ(viewModel->zipCleanup()->status(), std::nullopt);
}
