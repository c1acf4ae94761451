/*
 * Checks how the view model runs online AI: preparing a draft, sending it once confirmed, the
 * automatic mode and the settings. Automatic work comes from two places that feed each other: a
 * timer loop posts refreshForAI, and the end of an ordinary action starts a pass of automaticAI
 * requests. The tests set the loop's period before started(), then steer the scripted engine by
 * answering the latest call and counting calls by method name. They also check where a failure is
 * told, in the online-AI notice or in the general alert.
 */
#include "view_model_harness.h"

#include "support/wait_for.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

using namespace kivo;
using namespace kivo::testing;
using namespace std::chrono_literals;

namespace {

// What the engine answers while automatic mode can run: ready settings with the switch on and a key.
Snapshot automaticMode() {
    Snapshot snapshot;
    AIConfiguration& configuration = snapshot.ai.configuration;
    configuration.enabled = true;
    configuration.automatic = true;
    configuration.freeTierConfirmed = true;
    configuration.dataUseAcknowledged = true;
    // This is the folder poster() lies in, so the tests' file is one that online AI may use.
    configuration.allowedFolders = {QStringLiteral("/home/user/Inbox")};
    snapshot.aiHasKey = true;
    return snapshot;
}

// All values are fixed, so two calls give equal records and a test can compare an argument with a
// fresh poster().
FileRecord poster() {
    const FilePath path = FilePath::absolute(QStringLiteral("/home/user/Inbox/poster.png"));
    return FileRecord{path, path.parent(), FileIdentity{1, 2, 3, Instant{4}}, std::nullopt, std::nullopt};
}

// The picture bytes are just the word "jpeg" and do not decode. Each call passes a new id, so two
// drafts of the same file are not equal.
AIDraft draftOf(const FileRecord& file) {
    return AIDraft(file, QByteArray("jpeg"), {}, std::nullopt, QStringLiteral("{}"), newUuid());
}

} // namespace

class OnlineAIFeatureTest : public ViewModelTest {
protected:
    int count(const QString& method) const { return static_cast<int>(script->methods().count(method)); }
    // Index of the newest call, which is the one most tests answer next. At least one call must
    // have been made, or the unsigned subtraction wraps around.
    size_t last() const { return script->calls.size() - 1; }
};

// While a plan is open for review, neither the timer nor the end of an action may start AI work.
// Both ways in are tried, since each could start it without the other.
TEST_F(OnlineAIFeatureTest, AnOpenReviewKeepsTheLoopAndThePassAway) {
    loopPeriods.aiRefresh = 20ms;
    auto viewModel = started();
    viewModel->apply(automaticMode());
    viewModel->review()->setPlan(planOf({fileMove("/home/user/Inbox/a.png", "/home/user/Work/a.png")}));

    // Past six of the loop's periods.
    letTimersRun(120ms);
    EXPECT_EQ(count("refreshForAI"), 0);
    // With automatic mode ready, the end of an action normally starts a pass. The open review is
    // the only thing that holds it back here.
    viewModel->runner().perform(script->pendingCall());
    script->answer(last(), automaticMode());
    EXPECT_EQ(count("automaticAI"), 0);
    EXPECT_FALSE(viewModel->onlineAI()->busy());

    // Closed: the loop's next refresh runs through perform, whose end starts the pass.
    viewModel->review()->dismiss();
    // The loop was held off, not ended: once the review is dismissed it refreshes again without
    // being started anew.
    ASSERT_TRUE(QTest::qWaitFor([&] { return count("refreshForAI") == 1; }, 20000));
    script->answer(last(), automaticMode());
    EXPECT_EQ(script->methods().back(), "automaticAI");
    EXPECT_TRUE(viewModel->onlineAI()->busy());
}

// The running count of automaticAI calls goes 3, 4, 5, 6 over the four parts: three for the full
// pass, then one each for the pass ended by none, by an error and by cancellation.
TEST_F(OnlineAIFeatureTest, APassSendsAtMostThreeRequestsAndEndsOnNoneAnErrorOrCancellation) {
    // An hour is far longer than the test, so no refresh from the loop can mix with the calls
    // counted here.
    loopPeriods.aiRefresh = 1h;
    auto viewModel = started();
    viewModel->apply(automaticMode());

    // The engine keeps finding files: the third applied snapshot ends the pass.
    viewModel->runner().perform(script->pendingCall());
    script->answer(last(), automaticMode());
    // The end of the action posts request 1. Its answer posts request 2, the next posts request 3,
    // and the third answer posts nothing although the engine still had a snapshot to give.
    for (int request = 1; request <= 3; ++request) {
        ASSERT_EQ(count("automaticAI"), request);
        // Wrapped in an optional because this call may also be answered with none, unlike the
        // plain snapshot of an ordinary action.
        script->answer(last(), std::optional(automaticMode()));
    }
    EXPECT_EQ(count("automaticAI"), 3);
    EXPECT_FALSE(viewModel->onlineAI()->busy());

    // The next action starts a new pass; the engine's none ends it.
    viewModel->runner().perform(script->pendingCall());
    script->answer(last(), automaticMode());
    ASSERT_EQ(count("automaticAI"), 4);
    // None means that the engine found nothing to send, so the pass stops after one request and
    // applies no snapshot.
    script->answer(last(), std::optional<Snapshot>());
    EXPECT_EQ(count("automaticAI"), 4);
    EXPECT_FALSE(viewModel->onlineAI()->busy());

    // An error ends it, in the online-AI notice and not in the alert.
    viewModel->runner().perform(script->pendingCall());
    script->answer(last(), automaticMode());
    script->refuse(last(), QStringLiteral("Disk full."));
    EXPECT_EQ(count("automaticAI"), 5);
    EXPECT_EQ(viewModel->onlineAI()->notice(), QStringLiteral("Disk full."));
    // The user did not ask for an automatic request, so its failure must not raise the alert meant
    // for actions they started.
    EXPECT_EQ(viewModel->error(), std::nullopt);
    EXPECT_FALSE(viewModel->onlineAI()->busy());

    // Cancelled while a request is out: its answer is applied, and no request follows.
    viewModel->runner().perform(script->pendingCall());
    script->answer(last(), automaticMode());
    ASSERT_EQ(count("automaticAI"), 6);
    // Cancelling tells the engine but does not close the open request; the pass ends when that
    // request is answered.
    viewModel->onlineAI()->cancel();
    EXPECT_EQ(script->aiCancels, 1);
    Snapshot answered = automaticMode();
    answered.messages = {QStringLiteral("answered")};
    // The answer is still applied, because the engine's state has moved on and the view model
    // would otherwise show an outdated one.
    script->answer(last(), std::optional(answered));
    EXPECT_EQ(viewModel->messages(), QStringList{QStringLiteral("answered")});
    EXPECT_EQ(count("automaticAI"), 6);
    EXPECT_FALSE(viewModel->onlineAI()->busy());
}

TEST_F(OnlineAIFeatureTest, SwitchingAutomaticModeOnStartsThePassAtOnceAndTheLoopUntilTheModeIsLost) {
    // Each entry spoils one condition of the automatic mode in an otherwise ready snapshot, so
    // either alone must be enough to stop the loop.
    const std::vector<std::pair<const char*, std::function<void(Snapshot&)>>> losses = {
        {"storage issue", [](Snapshot& snapshot) { snapshot.aiStorageIssue = QStringLiteral("Unreadable."); }},
        {"lost key", [](Snapshot& snapshot) { snapshot.aiHasKey = false; }},
    };
    for (const auto& [name, lose] : losses) {
        SCOPED_TRACE(name);
        loopPeriods.aiRefresh = 30ms;
        auto viewModel = started();
        AIConfiguration switchedOn = automaticMode().ai.configuration;
        viewModel->onlineAI()->configure(switchedOn);
        // The call list holds just this call in both rounds, so started() gives each round a fresh
        // count.
        ASSERT_EQ(script->methods(), QStringList{"configureAI"});
        EXPECT_EQ(script->arguments<AIConfiguration>(0), switchedOn);

        // The answer to configureAI turns the mode on, and a pass follows at once, without waiting
        // for the loop's first period.
        script->answer(0, automaticMode());
        ASSERT_EQ(script->methods().back(), "automaticAI");
        // Ends the pass with none, which leaves the loop free to post its refresh.
        script->answer(last(), std::optional<Snapshot>());

        ASSERT_TRUE(QTest::qWaitFor([&] { return count("refreshForAI") == 1; }, 20000));
        Snapshot lost = automaticMode();
        lose(lost);
        // The refresh that reports the loss is also the end of an action. It must start no pass,
        // hence the count of one, and the loop must not fire again.
        script->answer(last(), lost);
        EXPECT_EQ(count("automaticAI"), 1);
        // Past five of the loop's periods.
        letTimersRun(150ms);
        EXPECT_EQ(count("refreshForAI"), 1);
    }
}

TEST_F(OnlineAIFeatureTest, PreparingWaitsForOtherActionsButAConfirmedRequestDoesNot) {
    auto viewModel = started();
    // Never answered, so the view model stays busy through the whole test.
    viewModel->runner().perform(script->pendingCall());
    viewModel->onlineAI()->prepare(poster(), false);
    EXPECT_EQ(count("prepareAI"), 0);
    EXPECT_FALSE(viewModel->onlineAI()->busy());

    viewModel->onlineAI()->setDraft(draftOf(poster()));
    // A confirmed request goes out although another action is running: the user has already agreed
    // to it, and online AI keeps a busy state of its own. The draft sent here is not the one set
    // above, yet the open draft is closed all the same.
    viewModel->onlineAI()->send(draftOf(poster()));
    ASSERT_EQ(count("sendAI"), 1);
    // The sheet closed and the last outcome went before the engine was asked.
    EXPECT_EQ(viewModel->onlineAI()->draft(), std::nullopt);
    EXPECT_EQ(viewModel->onlineAI()->notice(), std::nullopt);
    EXPECT_TRUE(viewModel->onlineAI()->busy());
    script->refuse(last(), QStringLiteral("Settings changed. Prepare this AI request again."));
    EXPECT_EQ(viewModel->onlineAI()->notice(), QStringLiteral("Settings changed. Prepare this AI request again."));
    EXPECT_EQ(viewModel->error(), std::nullopt);
    EXPECT_FALSE(viewModel->onlineAI()->busy());
    // The failed request ends only the online-AI busy state; the ordinary action from the
    // beginning is still under way.
    EXPECT_TRUE(viewModel->busy());
}

// The engine counts and saves a request before it leaves; the count and the request's started record
// show from then on, not only once the answer comes, for a confirmed request and an automatic one.
TEST_F(OnlineAIFeatureTest, TodaysCountShowsOnceTheRequestIsCountedNotOnlyWhenItIsAnswered) {
    auto viewModel = started();
    viewModel->apply(automaticMode());
    // What the engine holds after counting: reserve adds one request for today and a record with
    // the status started.
    AIState counted = automaticMode().ai;
    counted.reserve(poster(), viewModel->now());

    viewModel->onlineAI()->send(draftOf(poster()));
    ASSERT_EQ(count("sendAI"), 1);
    EXPECT_EQ(viewModel->onlineAI()->usedToday(), 0);
    // Checked with ASSERT so that the test stops before calling a callback that was never set.
    ASSERT_TRUE(script->aiCounted);
    // Plays the engine's report that comes between the request and its answer. Up to this point
    // the view model shows 0.
    script->aiCounted(counted);
    EXPECT_EQ(viewModel->onlineAI()->usedToday(), 1);
    ASSERT_EQ(viewModel->onlineAI()->state().records.size(), 1u);
    EXPECT_EQ(viewModel->onlineAI()->state().records.front().status, AIRecordStatus::started);
    EXPECT_TRUE(viewModel->onlineAI()->busy()) << "the request is still out";
    Snapshot answered = automaticMode();
    // The answer carries the same counted state, so applying it does not count the request a
    // second time.
    answered.ai = counted;
    script->answer(last(), answered);
    EXPECT_FALSE(viewModel->onlineAI()->busy());

    viewModel->onlineAI()->runAutomatic();
    ASSERT_EQ(count("automaticAI"), 1);
    AIState second = counted;
    FileRecord other = poster();
    // A different size gives the second file an identity of its own, so the two reservations are
    // for different files.
    other.identity.size = 99;
    second.reserve(other, viewModel->now());
    // The same callback serves an automatic request, and the count goes from 1 to 2 while that
    // request is still unanswered.
    script->aiCounted(second);
    EXPECT_EQ(viewModel->onlineAI()->usedToday(), 2);
}

TEST_F(OnlineAIFeatureTest, APreparedRequestWaitsAsADraftAndAStoppedOneLeavesNothing) {
    auto viewModel = started();
    viewModel->onlineAI()->prepare(poster(), false);
    ASSERT_EQ(script->methods(), QStringList{"prepareAI"});
    // The call carries the file and an optional attachment. Passing false to prepare means no
    // picture was asked for, so the second part is empty.
    const auto& [file, attachment] = script->arguments<std::pair<FileRecord, std::optional<QByteArray>>>(0);
    EXPECT_EQ(file, poster());
    EXPECT_EQ(attachment, std::nullopt);
    const AIDraft draft = draftOf(poster());
    script->answer(0, draft);
    EXPECT_EQ(viewModel->onlineAI()->draft(), draft);
    EXPECT_FALSE(viewModel->onlineAI()->busy());

    // Releasing the previews drops the draft's with them.
    viewModel->appStorage()->releasePreviews();
    EXPECT_EQ(viewModel->onlineAI()->draft(), std::nullopt);
    // Releasing the previews also asks the engine. That call has to be answered first, because
    // prepare is dropped while another action runs.
    script->answer(last(), Snapshot{});

    // Stopped by the user: whatever the engine answers, no draft and no notice.
    viewModel->onlineAI()->prepare(poster(), false);
    viewModel->onlineAI()->cancel();
    EXPECT_EQ(script->aiCancels, 1);
    // The engine reports the cancelled preparation as a failure. The view model must hide it,
    // since the user caused it; the same kind of refusal without a cancel is shown further down.
    script->refuse(last(), QStringLiteral("Preparation cancelled."));
    EXPECT_EQ(viewModel->onlineAI()->draft(), std::nullopt);
    EXPECT_EQ(viewModel->onlineAI()->notice(), std::nullopt);
    EXPECT_FALSE(viewModel->onlineAI()->busy());

    // A preparation that fails says why beside the online-AI views.
    viewModel->onlineAI()->prepare(poster(), false);
    script->refuse(last(), QStringLiteral("File changed. Refresh before using AI."));
    EXPECT_EQ(viewModel->onlineAI()->notice(), QStringLiteral("File changed. Refresh before using AI."));
    EXPECT_EQ(viewModel->error(), std::nullopt);
}

TEST_F(OnlineAIFeatureTest, TheAttachmentPanelHoldsOffTheLoopAndItsFileIsReadOffTheMainThread) {
    loopPeriods.aiRefresh = 20ms;
    auto viewModel = started();
    viewModel->apply(automaticMode());

    // Cancelled after several periods fell due inside the panel: nothing ran, nothing is shown.
    bool busyInPanel = false;
    // Stands in for the file dialog. Running timers inside it imitates a dialog's own event loop,
    // in which the refresh loop's periods still fall due while prepare() has not returned.
    imagePanel = [&](const ImagePanel&) {
        letTimersRun(120ms);
        // Online AI must already count as busy while the panel is open; this is what keeps the
        // loop from posting a refresh underneath it.
        busyInPanel = viewModel->onlineAI()->busy();
        return std::optional<FilePath>();
    };
    viewModel->onlineAI()->prepare(poster(), true);
    EXPECT_TRUE(busyInPanel);
    EXPECT_TRUE(script->methods().isEmpty());
    EXPECT_FALSE(viewModel->onlineAI()->busy());
    EXPECT_EQ(viewModel->onlineAI()->notice(), std::nullopt);

    // The loop stops here, so that its refreshes cannot hold the rest up.
    viewModel->apply(Snapshot{});

    // A file that is no picture is refused with its name and reason.
    const FilePath text = temp / QStringLiteral("notes.png");
    // The name ends in .png but the content is text, so the refusal has to come from reading the
    // file and not from its extension.
    writeFile(text, "not a picture");
    imagePanel = [&](const ImagePanel&) { return std::optional(text); };
    viewModel->onlineAI()->prepare(poster(), true);
    // The file is read on another thread, so the result comes through the event loop some time
    // after prepare() has returned.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !viewModel->onlineAI()->busy(); }, 20000));
    ASSERT_TRUE(viewModel->onlineAI()->notice().has_value());
    EXPECT_TRUE(viewModel->onlineAI()->notice()->startsWith(QStringLiteral("“notes.png”: ")))
        << viewModel->onlineAI()->notice()->toStdString();
    // A picture that cannot be read stops the preparation before the engine is asked.
    EXPECT_EQ(count("prepareAI"), 0);

    // An export: its JPEG goes to the engine with the request.
    const FilePath exported = temp / QStringLiteral("export.png");
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(exported.path()));
    imagePanel = [&](const ImagePanel&) { return std::optional(exported); };
    viewModel->onlineAI()->prepare(poster(), true);
    EXPECT_EQ(viewModel->onlineAI()->notice(), std::nullopt);
    ASSERT_TRUE(QTest::qWaitFor([&] { return count("prepareAI") == 1; }, 20000));
    const auto& [file, attachment] = script->arguments<std::pair<FileRecord, std::optional<QByteArray>>>(last());
    ASSERT_TRUE(attachment.has_value());
    // FF D8 are the first two bytes of every JPEG. The file on disk is a PNG, so this shows that
    // it was converted before it was handed over.
    EXPECT_TRUE(attachment->startsWith("\xFF\xD8"));
    // Still busy, because the engine has been asked but has not answered yet.
    EXPECT_TRUE(viewModel->onlineAI()->busy());
}

// These actions start from the settings or from a suggestion already given, so their failures go
// to the alert and leave the online-AI notice empty.
TEST_F(OnlineAIFeatureTest, SettingsAndAdviceActionsReportInTheAlertAndPassTheKeyAsTyped) {
    auto viewModel = started();
    // The spaces at both ends must arrive unchanged: the view model does not trim the key, and
    // judging it is left to the engine.
    const QString typed = QStringLiteral(" typed key ");
    viewModel->onlineAI()->saveKey(typed);
    ASSERT_EQ(script->methods(), QStringList{"saveAIKey"});
    EXPECT_EQ(script->arguments<QString>(0), typed);
    script->refuse(0, QStringLiteral("Enter a valid Gemini API key in Settings."));
    EXPECT_EQ(viewModel->error(), QStringLiteral("Enter a valid Gemini API key in Settings."));
    EXPECT_EQ(viewModel->onlineAI()->notice(), std::nullopt);

    const Uuid record = newUuid();
    viewModel->onlineAI()->prepareRename(record, QStringLiteral("Suggested.png"));
    ASSERT_EQ(script->methods().back(), "aiRename");
    script->refuse(last(), QStringLiteral("AI suggestion no longer available."));
    EXPECT_EQ(viewModel->error(), QStringLiteral("AI suggestion no longer available."));
    EXPECT_FALSE(viewModel->busy());
}

// Each control sends a whole configuration, not just the changed value. The stored one is copied,
// folders without a grant are taken out, and then the single change is made.
TEST_F(OnlineAIFeatureTest, TheSettingsControlsSendOneChangeWithoutFoldersNoLongerGranted) {
    auto viewModel = started();
    Snapshot snapshot = automaticMode();
    const FolderGrant inbox{newUuid(), {}, QStringLiteral("/home/user/Inbox"), FolderGrant::Role::watch};
    // A path that is not in its shortest form: "./" drops out and "Work/.." cancels itself, which
    // leaves /home/user/Projects. The row is switched on under that form.
    const FolderGrant home{
        newUuid(), {}, QStringLiteral("/home/user/./Work/../Projects"), FolderGrant::Role::projectHome};
    snapshot.state.grants = {inbox, home};
    snapshot.aiHasKey = false; // no automatic pass among the calls
    // "/home/user/Old" lost its grant after it was allowed.
    snapshot.ai.configuration.allowedFolders = {QStringLiteral("/home/user/Old"), QStringLiteral("/home/user/Inbox")};
    viewModel->apply(snapshot);
    const AIConfiguration stored = snapshot.ai.configuration;
    KeyedListModel& rows = *viewModel->onlineAI()->folderRows();
    // The rows come from the two grants and not from the allowed folders, so the folder that lost
    // its grant has no row.
    ASSERT_EQ(rows.rowCount(), 2);
    // Roles are looked up by name, as a QML delegate would use them, so the test does not depend
    // on their numbers.
    const auto row = [&](int index, const char* role) {
        return rows.data(rows.index(index), rows.roleNames().key(role));
    };
    EXPECT_EQ(row(0, "id").toString(), uuidText(inbox.id));
    EXPECT_EQ(row(0, "displayPath").toString(), inbox.displayPath);
    EXPECT_TRUE(row(0, "allowed").toBool());
    EXPECT_EQ(row(1, "id").toString(), uuidText(home.id));
    // The home folder is granted but was never allowed, so its row is shown switched off.
    EXPECT_FALSE(row(1, "allowed").toBool());

    // Each case pairs what the user presses with the one change expected in the configuration that
    // is sent.
    const struct {
        const char* name;
        std::function<void()> press;
        std::function<void(AIConfiguration&)> change;
    } controls[] = {
        {"online AI off", [&] { viewModel->onlineAI()->setSwitch(QStringLiteral("enabled"), false); },
         [](AIConfiguration& c) { c.enabled = false; }},
        {"automatic off", [&] { viewModel->onlineAI()->setSwitch(QStringLiteral("automatic"), false); },
         [](AIConfiguration& c) { c.automatic = false; }},
        {"limit", [&] { viewModel->onlineAI()->setDailyLimit(11); }, [](AIConfiguration& c) { c.dailyLimit = 11; }},
        {"folder on, under its standardised path", [&] { viewModel->onlineAI()->setFolder(uuidText(home.id), true); },
         [](AIConfiguration& c) { c.allowedFolders.append(QStringLiteral("/home/user/Projects")); }},
        {"folder off", [&] { viewModel->onlineAI()->setFolder(uuidText(inbox.id), false); },
         [](AIConfiguration& c) { c.allowedFolders.clear(); }},
    };
    for (const auto& control : controls) {
        const size_t call = script->calls.size();
        control.press();
        ASSERT_EQ(script->calls.size(), call + 1) << control.name;
        ASSERT_EQ(script->methods().back(), "configureAI") << control.name;
        AIConfiguration expected = stored;
        // The folder without a grant is gone from every configuration, even when the control
        // pressed has nothing to do with folders.
        expected.allowedFolders = {QStringLiteral("/home/user/Inbox")};
        control.change(expected);
        EXPECT_EQ(script->arguments<AIConfiguration>(call), expected) << control.name;
        // Answered with the unchanged snapshot, so the next control starts from the same stored
        // settings and the changes do not add up.
        script->answer(call, snapshot);
    }

    const size_t before = script->calls.size();
    viewModel->onlineAI()->setSwitch(QStringLiteral("revision"), true);
    viewModel->onlineAI()->setFolder(uuidText(newUuid()), true);
    viewModel->onlineAI()->setFolder(QStringLiteral("not an id"), true);
    EXPECT_EQ(script->calls.size(), before) << "no such switch or grant: nothing is sent";
}

TEST_F(OnlineAIFeatureTest, TodaysCountAndThePauseAreReadAtTheViewModelsClock) {
    auto viewModel = started();
    Snapshot snapshot = automaticMode();
    snapshot.ai.requestsToday = 4;
    // The stored count belongs to this day, which is today by the fixture's clock, so all 4
    // requests count.
    snapshot.ai.usageDay = AIState::day(now);
    snapshot.ai.pausedUntil = Instant{now.seconds + 3600};
    viewModel->apply(snapshot);
    EXPECT_EQ(viewModel->onlineAI()->usedToday(), 4);
    // Only the beginning is compared, up to the date; the time of day behind it is left open.
    EXPECT_TRUE(viewModel->onlineAI()->pauseText().startsWith(QStringLiteral("Tạm dừng đến 10 thg 5 2024, ")))
        << viewModel->onlineAI()->pauseText().toStdString();

    // 86400 seconds back is the day before. The stored 4 then reads as 0 without the engine having
    // reset it.
    snapshot.ai.usageDay = AIState::day(Instant{now.seconds - 86400});
    // A pause that ends exactly now is already over, so no text is shown.
    snapshot.ai.pausedUntil = now;
    viewModel->apply(snapshot);
    EXPECT_EQ(viewModel->onlineAI()->usedToday(), 0);
    EXPECT_EQ(viewModel->onlineAI()->pauseText(), QString());
}

// The sheet sends by the id of the draft it displays. That guards the user's consent: what leaves
// must be what they saw, even if the draft was replaced between showing the sheet and pressing the
// button.
TEST_F(OnlineAIFeatureTest, TheConfirmationSheetSendsOnlyTheDraftItShowsAndClosesEitherWay) {
    auto viewModel = started();
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QByteArray jpeg;
    {
        // The buffer writes straight into the byte array. Its own block ends it before the bytes
        // are put into a draft.
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(picture.save(&buffer, "JPEG"));
    }
    AIDraft shown(poster(), jpeg, {}, std::nullopt, QStringLiteral("{\"file\": \"poster.png\"}"), newUuid());
    viewModel->onlineAI()->setDraft(shown);
    EXPECT_EQ(viewModel->onlineAI()->draftFilename(), QStringLiteral("poster.png"));
    // The size comes from decoding the draft's JPEG, which is why this draft needs real picture
    // bytes.
    EXPECT_EQ(viewModel->onlineAI()->draftPictureSize(), QSizeF(40, 20));

    // A draft that replaced the one on screen is not sent by the old sheet's button.
    const AIDraft replacement = draftOf(poster());
    viewModel->onlineAI()->setDraft(replacement);
    EXPECT_TRUE(viewModel->onlineAI()->draftPicture().isNull()) << "bytes that are no picture show none";
    viewModel->onlineAI()->sendDraft(uuidText(shown.id));
    EXPECT_EQ(count("sendAI"), 0);
    // An id that does not match leaves the replacement open and unsent, so the user can still look
    // at it and confirm it.
    EXPECT_EQ(viewModel->onlineAI()->draft(), replacement);

    viewModel->onlineAI()->sendDraft(viewModel->onlineAI()->draftId());
    ASSERT_EQ(count("sendAI"), 1);
    EXPECT_EQ(script->arguments<AIDraft>(last()), replacement);
    EXPECT_FALSE(viewModel->onlineAI()->hasDraft());

    // While that request runs a new draft cannot go, yet the button still closes the sheet.
    viewModel->onlineAI()->setDraft(shown);
    EXPECT_FALSE(viewModel->onlineAI()->canSend());
    // The id matches this time, but the first request is still unanswered. The draft is dropped
    // without being sent, so the count stays at 1.
    viewModel->onlineAI()->sendDraft(uuidText(shown.id));
    EXPECT_EQ(count("sendAI"), 1);
    EXPECT_FALSE(viewModel->onlineAI()->hasDraft());
}
