/*
 * Drives online AI requests through a real engine and network client against a fake model server,
 * and checks what is counted, stored and reported for each outcome. The fixture starts the client
 * on a temporary data folder, grants the folders, configures AI and gives the session key, in that
 * order. A test then prepares a draft, sends it and compares the returned snapshot with the state
 * file on disk and with the requests the server saw. Log messages are gathered in a shared list
 * all the while, and teardown searches them and the data folder for the key.
 */
#include "app/engine_link/engine_client.h"
#include "app/view_model/kivo_view_model.h"
#include "core/base/json_codec.h"
#include "core/metadata/metadata.h"

#include "support/engine_fixture.h"
#include "support/fake_model_server.h"
#include "support/temp_dir.h"

#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QMutex>
#include <QTest>

#include <gtest/gtest.h>

#include <future>
#include <memory>

using namespace kivo;
using namespace kivo::testing;
using namespace std::chrono_literals;

namespace {

const QString key = QStringLiteral("session_key_0123456789-abcdefXYZ");

// Every message the program logs while a test runs.
QMutex loggedLock;
// Guarded by loggedLock while the handler is installed, since Qt calls a message handler on
// whichever thread logs.
QStringList logged;
void keepMessage(QtMsgType, const QMessageLogContext&, const QString& message) {
    const QMutexLocker locker(&loggedLock);
    logged.append(message);
}

// The model's advice for a file of no known project.
QByteArray advice() {
    const json::Json output = {{"project_id", "unknown"},
                               {"category", "Export"},
                               {"stem", "Suggested"},
                               {"reason", "A poster."},
                               {"confidence", "high"}};
    // The advice travels as JSON text inside the JSON reply, so it is dumped once here and escaped
    // again with the outer document.
    const json::Json part = {{"text", output.dump()}};
    const json::Json candidate = {{"content", {{"parts", json::Json::array({part})}}}, {"finishReason", "STOP"}};
    return QByteArray::fromStdString(json::Json({{"candidates", json::Json::array({candidate})}}).dump());
}

FakeAnswer answering(int status, QByteArray body = {}) {
    FakeAnswer answer;
    answer.status = status;
    answer.body = std::move(body);
    return answer;
}

// Never answers: the request waits until it is cancelled.
FakeAnswer stalling() {
    FakeAnswer answer;
    answer.silent = true;
    return answer;
}

// Settled: written a minute ago.
void backDate(const FilePath& path) {
    setModificationTime(path, static_cast<double>(QDateTime::currentSecsSinceEpoch() - 60));
}

void savePicture(const FilePath& path) {
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(path.path()));
    backDate(path);
}

template <class T>
EngineReply<T> await(QFuture<EngineReply<T>> future) {
    // qWaitFor keeps the test thread's event loop turning, so replies delivered through it can
    // arrive; a plain wait on the future would block them.
    EXPECT_TRUE(QTest::qWaitFor([&] { return future.isFinished(); }, 20000));
    // A call that timed out has no result either and leaves here too, because result() would block
    // on it without limit.
    if (future.isCanceled() || future.resultCount() == 0) {
        ADD_FAILURE() << "the call was cancelled";
        return {};
    }
    return future.result();
}

template <class T>
T value(QFuture<EngineReply<T>> future) {
    EngineReply<T> reply = await(std::move(future));
    if (!reply.ok()) {
        ADD_FAILURE() << reply.error.toStdString();
        // There may be no sensible T to hand back, so the test is ended by an exception, which
        // GoogleTest reports as a failure.
        throw std::runtime_error("no value");
    }
    return std::move(*reply.value);
}

// Draws nothing until the test lets it go: a design file whose picture never comes in time.
class StuckRenderer final : public DesignRenderer {
public:
    QImage render(const FilePath&) override {
        released.wait();
        return {};
    }
    // Has to be set before render runs, since waiting on a default-constructed future is
    // undefined. Being shared, it lets several drawings wait for one release.
    std::shared_future<void> released;
};

} // namespace

// The real engine on a temporary data folder with a watched inbox, its client talking to the fake model
// server over the real network client, online AI configured and a key given for the session.
class EngineClientAITest : public ::testing::Test {
protected:
    TempDir dir;
    FilePath data = dir / "Data";
    FilePath inbox = dir / "Inbox";
    FilePath home = dir / "Projects";
    FilePath picture = inbox / "poster.png";
    FakeModelServer server;
    std::shared_ptr<NetworkModelClient> model =
        std::make_shared<NetworkModelClient>(ModelTransport{server.baseAddress(), 5s, 10s});
    std::promise<void> release;
    std::shared_ptr<StuckRenderer> renderer = std::make_shared<StuckRenderer>();
    std::unique_ptr<EngineClient> client;
    QtMessageHandler previousHandler = nullptr;

    void SetUp() override {
        {
            // The list is global and outlives each test, so it is emptied before the handler
            // starts to fill it again.
            const QMutexLocker locker(&loggedLock);
            logged.clear();
        }
        previousHandler = qInstallMessageHandler(keepMessage);
        // A promise hands out its future only once, so it is shared here, before makeClient passes
        // the renderer on.
        renderer->released = release.get_future().share();
        makeFolder(inbox);
        // Saved before the engine starts and dated a minute back, so the picture is already
        // settled when the inbox is granted.
        savePicture(picture);
        client = makeClient();
        value(client->start(data));
        value(client->call<&Folders::addGrant>(grantFor(inbox, FolderGrant::Role::watch)));
        value(client->call<&Folders::addGrant>(grantFor(home, FolderGrant::Role::projectHome)));
        value(client->call<&OnlineAI::configureAI>(configuration(false)));
        value(client->call<&OnlineAI::useSessionAIKey>(key));
    }

    void TearDown() override {
        // The client goes first, while a drawing may still be stuck in render. A client whose
        // destructor waited for that drawing would hang here, because the release comes only
        // afterwards.
        client.reset();
        release.set_value();
        // Put back once the client is gone, so that what it logs while shutting down is searched
        // as well.
        qInstallMessageHandler(previousHandler);
        // Nothing the program logged, and nothing it stored, holds the key.
        for (const QString& message : logged) {
            EXPECT_FALSE(message.contains(key)) << message.toStdString();
        }
        // Hidden files and subfolders are included, so the search covers lock files, journals and
        // the like wherever the engine puts them under the data folder.
        QDirIterator files(data.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            EXPECT_FALSE(readFile(FilePath::absolute(path)).contains(key.toUtf8())) << path.toStdString();
        }
    }

    std::unique_ptr<EngineClient> makeClient() {
        // Model and renderer belong to the fixture and are shared, so a client built again within
        // a test talks to the same server and the same stuck renderer.
        return std::make_unique<EngineClient>(EngineServices{}, EngineAILink{model, {renderer, 200ms}});
    }

    AIConfiguration configuration(bool automatic) const {
        AIConfiguration configuration;
        configuration.enabled = true;
        configuration.automatic = automatic;
        configuration.freeTierConfirmed = true;
        configuration.dataUseAcknowledged = true;
        // Only the inbox is allowed here; the project home is granted to the engine but not listed
        // for AI.
        configuration.allowedFolders = {inbox.path()};
        return configuration;
    }

    static FileRecord recordOf(const FilePath& path) { return Metadata::record(path, path.parent()); }
    // Decoded afresh from the file on each call, so it shows what was really written and not what
    // the engine holds in memory.
    AIState onDisk() const { return json::decodeDocument<AIState>(readFile(data / "online-ai.json")); }

    // Prepares the request for the file and sends it as confirmed; the send's future. `counted` hears
    // the document as saved once the request is counted.
    EngineApi::Reply<Snapshot> send(const FilePath& file, EngineApi::AICounted counted = {}) {
        // Preparing is waited for, sending is not: the caller gets the open future and can look at
        // the server, cancel or destroy the client while the request is under way.
        const AIDraft draft = value(client->prepareAI(recordOf(file), std::nullopt));
        return client->sendAI(draft, std::move(counted));
    }
};

// Follows one request through its stages. The counted callback must run while the server has seen
// nothing, the file must already say started with one request when the server is asked, and the
// final snapshot must say suggested.
TEST_F(EngineClientAITest, ARequestIsCountedBeforeItLeavesAndItsAnswerBecomesAdvice) {
    std::optional<AIState> whenSent;
    QMutex lock;
    server.script({answering(200, advice())});
    server.onRequest([&](const FakeRequest&) {
        // Guards whenSent, which the server's callback writes and the test reads further down.
        const QMutexLocker locker(&lock);
        whenSent = onDisk();
    });
    std::vector<AIState> told;
    bool toldBeforeLeaving = false;
    EngineApi::Reply<Snapshot> sending = send(picture, [&](const AIState& counted) {
        told.push_back(counted);
        toldBeforeLeaving = server.requests().empty();
    });

    const Snapshot answered = value(sending);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(toldBeforeLeaving);
    EXPECT_EQ(told.front().requestsToday, 1);
    ASSERT_EQ(told.front().records.size(), 1u);
    EXPECT_EQ(told.front().records.front().status, AIRecordStatus::started);
    {
        const QMutexLocker locker(&lock);
        ASSERT_TRUE(whenSent.has_value());
        EXPECT_EQ(whenSent->requestsToday, 1);
        ASSERT_EQ(whenSent->records.size(), 1u);
        EXPECT_EQ(whenSent->records.front().status, AIRecordStatus::started);
    }
    ASSERT_EQ(answered.ai.records.size(), 1u);
    EXPECT_EQ(answered.ai.records.front().status, AIRecordStatus::suggested);
    ASSERT_TRUE(answered.ai.records.front().advice.has_value());
    // The model gives only a stem. "Suggested" takes the extension of poster.png and becomes
    // "Suggested.png".
    EXPECT_EQ(answered.ai.records.front().advice->filename, QStringLiteral("Suggested.png"));
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests().front().header("x-goog-api-key"), key.toUtf8());
}

TEST_F(EngineClientAITest, RefusalsFailTheRecordAndPauseOrSwitchOffAsTheirStatusSays) {
    struct Case {
        int status;
        bool stillEnabled;
        // A function rather than a value, so the expected time is worked out after the answer has
        // come and not when the table is built.
        std::function<std::optional<Instant>()> pausedUntil;
    };
    const auto midnight = [] {
        return Instant::fromUnixSeconds(
            static_cast<double>(QDateTime(QDate::currentDate().addDays(1), QTime(0, 0)).toSecsSinceEpoch()));
    };
    const std::vector<Case> cases = {
        {401, false, [] { return std::optional<Instant>(); }},
        {500, true, [] { return std::optional(Instant::now() + 300); }},
        {429, true, [&] { return std::optional(midnight()); }},
    };
    for (const Case& refusal : cases) {
        SCOPED_TRACE(refusal.status);
        // A file is sent once only: each case asks about one of its own, under settings switched on again.
        value(client->call<&OnlineAI::configureAI>(configuration(false)));
        const AIState before = onDisk();
        const FilePath file = inbox / QStringLiteral("poster-%1.png").arg(refusal.status);
        savePicture(file);
        server.script({answering(refusal.status)});

        const Snapshot answered = value(send(file));
        // Records of earlier cases stay in the state, so the newest one, at the back, belongs to
        // this file.
        const AIRecord& record = answered.ai.records.back();
        EXPECT_EQ(record.status, AIRecordStatus::failed);
        // A refused request still uses up one of the day's requests.
        EXPECT_EQ(answered.ai.requestsToday, before.requestsToday + 1);
        EXPECT_EQ(answered.ai.configuration.enabled, refusal.stillEnabled);
        // The revision moves only when the refusal changed the configuration, which here means
        // switching AI off.
        EXPECT_EQ(answered.ai.configuration.revision != before.configuration.revision, !refusal.stillEnabled);
        const std::optional<Instant> expected = refusal.pausedUntil();
        ASSERT_EQ(answered.ai.pausedUntil.has_value(), expected.has_value());
        if (expected) {
            // The expected time is taken a little later than the engine took its own, hence the
            // five seconds of leeway.
            EXPECT_NEAR(answered.ai.pausedUntil->seconds, expected->seconds, 5);
        }
        // Cleared for the next case.
        AIState reset = onDisk();
        reset.pausedUntil.reset();
        writeFile(data / "online-ai.json", json::encodeDocument(reset));
        client.reset();
        // The new client starts from the edited file. It must be given the key again, because the
        // key is never written to the data folder.
        client = makeClient();
        value(client->start(data));
        value(client->call<&OnlineAI::useSessionAIKey>(key));
    }
}

TEST_F(EngineClientAITest, ARedirectFailsTheRecordAndItsTargetIsNeverAsked) {
    FakeAnswer redirect = answering(302);
    // The target is on the same fake server, so a followed redirect would show up as a second
    // request.
    redirect.headers = {{"Location", (server.baseAddress() + "/elsewhere").toUtf8()}};
    server.script({redirect});
    const Snapshot answered = value(send(picture));
    EXPECT_EQ(answered.ai.records.back().status, AIRecordStatus::failed);
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_FALSE(server.requests().front().target.contains("elsewhere"));
}

TEST_F(EngineClientAITest, ACancelledRequestIsRecordedAsSuchWhileOtherCallsGoOn) {
    server.script({stalling()});
    EngineApi::Reply<Snapshot> sending = send(picture);
    // Waits until the request has arrived, so that the cancellation meets one in flight and not
    // one still being prepared.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == 1; }, 20000));

    // The engine is free while the model is waited for.
    value(client->call<&OnlineAI::configureAI>(configuration(false)));
    value(client->call<&Folders::scan>());
    EXPECT_FALSE(sending.isFinished());

    client->cancelAI();
    const Snapshot answered = value(sending);
    const AIRecord& record = answered.ai.records.back();
    EXPECT_EQ(record.status, AIRecordStatus::failed);
    EXPECT_EQ(record.note,
              QStringLiteral("Request cancelled. It may already have reached Google; reserved usage is retained."));
    // A cancellation is not a refusal by the server: it sets no pause, yet the request stays
    // counted.
    EXPECT_EQ(answered.ai.pausedUntil, std::nullopt);
    EXPECT_EQ(answered.ai.requestsToday, 1);
}

TEST_F(EngineClientAITest, ADesignFileThatCannotBeDrawnInTimeIsNotedOnceInAutomaticMode) {
    const FilePath design = inbox / "layout.psd";
    writeFile(design, "8BPS not really");
    backDate(design);
    // Leaves the design file as the only candidate in the inbox for the automatic run.
    QFile::remove(picture.path());
    value(client->call<&OnlineAI::configureAI>(configuration(true)));
    value(client->call<&Folders::scan>());

    // The renderer stays blocked until teardown, so the attempt can end only by giving up on the
    // picture. It is stored as a failed record and nothing is sent.
    const std::optional<Snapshot> attempted = value(client->automaticAI({}));
    ASSERT_TRUE(attempted.has_value());
    const AIRecord& record = attempted->ai.records.back();
    EXPECT_EQ(record.file.url, design);
    EXPECT_EQ(record.status, AIRecordStatus::failed);
    EXPECT_EQ(record.note, QStringLiteral("Could not prepare/send automatically. Check settings or attach an "
                                          "exported PNG/JPG. No automatic retry."));
    EXPECT_TRUE(server.requests().empty());
    // The failed record keeps the file from being tried again, so a second run finds nothing to do
    // and answers no snapshot.
    EXPECT_EQ(value(client->automaticAI({})), std::nullopt);
}

TEST_F(EngineClientAITest, QuittingDuringARequestReturnsAndTheNextStartNotesItInterrupted) {
    server.script({stalling()});
    EngineApi::Reply<Snapshot> sending = send(picture);
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == 1; }, 20000));

    client.reset();
    // Checked straight after the destructor, without waiting: a caller must not be left with an
    // open future once the client is gone.
    EXPECT_TRUE(sending.isFinished());
    // Quitting leaves the record as started. The next start finds it in that state and turns it
    // into a failed one with the interruption note.
    EXPECT_EQ(onDisk().records.back().status, AIRecordStatus::started);

    client = makeClient();
    value(client->start(data));
    const AIRecord record =
        value(client->call<&EngineWorker::snapshot>(QStringList{}, QStringList{})).ai.records.back();
    EXPECT_EQ(record.status, AIRecordStatus::failed);
    EXPECT_EQ(record.note, QStringLiteral("Interrupted request. No automatic retry; its reserved usage is retained."));
}

TEST_F(EngineClientAITest, TheViewModelCarriesARequestWithoutEverHoldingTheKey) {
    // The fixture's client holds the data folder, and a second engine on the same folder would be
    // refused, so it has to go before the view model starts its own.
    client.reset();
    server.script({answering(200, advice())});
    KivoViewModelEnvironment environment;
    environment.engine = makeClient();
    environment.dataFolder = [this] { return data; };
    KivoViewModel viewModel(std::move(environment));
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewModel.engineRunning(); }, 20000));

    viewModel.onlineAI()->useSessionKey(key);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !viewModel.busy(); }, 20000));
    EXPECT_TRUE(viewModel.onlineAI()->sessionKey());
    viewModel.onlineAI()->prepare(recordOf(picture), false);
    // A failed preparation gives a notice instead of a draft; waiting for either ends the wait
    // early and lets the assertion print the reason.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return viewModel.onlineAI()->draft().has_value() || viewModel.onlineAI()->notice(); }, 20000));
    ASSERT_TRUE(viewModel.onlineAI()->draft().has_value()) << viewModel.onlineAI()->notice()->toStdString();
    viewModel.onlineAI()->send(*viewModel.onlineAI()->draft());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !viewModel.onlineAI()->busy(); }, 20000));
    EXPECT_EQ(viewModel.onlineAI()->suggestedCount(), 1);

    const QByteArray published = json::encodeDocument(viewModel.onlineAI()->state()) +
                                 viewModel.messages().join("").toUtf8() + viewModel.issues().join("").toUtf8() +
                                 viewModel.error().value_or("").toUtf8() +
                                 viewModel.onlineAI()->notice().value_or("").toUtf8();
    EXPECT_FALSE(published.contains(key.toUtf8()));
    const QMetaObject* type = viewModel.metaObject();
    // Walks the properties through the meta-object, inherited ones included, so a property added
    // later is searched without a change here.
    for (int index = 0; index < type->propertyCount(); ++index) {
        const QVariant property = type->property(index).read(&viewModel);
        if (property.canConvert<QString>()) {
            EXPECT_FALSE(property.toString().contains(key)) << type->property(index).name();
        }
        // A Notice is read by its text, apart from the string check above, which covers only what
        // converts to QString.
        if (property.canConvert<Notice>()) {
            EXPECT_FALSE(property.value<Notice>().text.contains(key)) << type->property(index).name();
        }
    }
}
