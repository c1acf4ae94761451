#include "platform/model_client/network_model_client.h"

#include "core/ai/model_payload.h"
#include "support/fake_model_server.h"

#include <QMutex>
#include <QSemaphore>
#include <QStringList>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <utility>

using namespace kivo;
using namespace std::chrono_literals;
using kivo::testing::FakeAnswer;
using kivo::testing::FakeModelServer;

namespace {

constexpr qsizetype cap = 262'144;
const QString key = QStringLiteral("AIza_test-key-0123456789");
const QByteArray body = R"({"contents":[]})";

// Patient enough that a case which waits for nothing ends on the outcome it is about, never on a
// time-out (a client that waited for an answer it should refuse would end as a transport failure).
ModelTransport patient(const FakeModelServer& server) {
    return {server.baseAddress(), 30s, 60s};
}

std::string describe(const ModelOutcome& outcome) {
    if (const auto* answer = std::get_if<QByteArray>(&outcome)) {
        return "answer of " + std::to_string(answer->size()) + " bytes";
    }
    if (const auto* failure = std::get_if<ModelFailure>(&outcome)) {
        switch (failure->kind) {
        case ModelFailure::Kind::rejected:
            return "rejected " + std::to_string(failure->status);
        case ModelFailure::Kind::quota:
            return "quota";
        case ModelFailure::Kind::invalidResponse:
            return "invalid response";
        case ModelFailure::Kind::tooLarge:
            return "too large";
        case ModelFailure::Kind::notUnpacked:
            return "not unpacked";
        }
    }
    if (const auto* failure = std::get_if<ModelTransportFailure>(&outcome)) {
        return failure->kind == ModelTransportFailure::Kind::timedOut ? "timed out" : "broken off";
    }
    if (std::holds_alternative<ModelUnreachable>(outcome)) {
        return "unreachable";
    }
    return "cancelled";
}

ModelOutcome sendOnce(NetworkModelClient& client) {
    ModelCall call = client.send(body, key);
    call.outcome.waitForFinished();
    return call.outcome.result();
}

FakeAnswer answer(int status, QByteArray text = "{}") {
    FakeAnswer made;
    made.status = status;
    made.body = std::move(text);
    return made;
}

// Qt's own warnings, gathered from every thread while a test runs: the client must give Qt no cause
// for any (an abort of a reply Qt had already failed is one).
class QtWarnings {
public:
    QtWarnings() { previous_ = qInstallMessageHandler(&QtWarnings::collect); }
    ~QtWarnings() { qInstallMessageHandler(previous_); }
    QtWarnings(const QtWarnings&) = delete;
    QtWarnings& operator=(const QtWarnings&) = delete;

    // The warnings since the last call.
    static QStringList take() {
        const QMutexLocker lock(&mutex());
        return std::exchange(gathered(), {});
    }

private:
    static void collect(QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type != QtDebugMsg && type != QtInfoMsg) {
            const QMutexLocker lock(&mutex());
            gathered().append(message);
        }
    }
    static QMutex& mutex() {
        static QMutex shared;
        return shared;
    }
    static QStringList& gathered() {
        static QStringList shared;
        return shared;
    }

    QtMessageHandler previous_;
};

FakeAnswer chunked(QByteArray text) {
    FakeAnswer made = answer(200, std::move(text));
    made.framing = FakeAnswer::Framing::chunked;
    made.pieceBytes = 65'536;
    return made;
}

// `text` as an HTTP body in the content encoding named: "deflate" is a zlib stream, "gzip" the same
// deflate data in gzip's frame (its CRC-32 and length after it).
QByteArray encoded(const QByteArray& text, const char* encoding) {
    const QByteArray zlib = qCompress(text, 9).mid(4); // without Qt's length in front
    if (QByteArray(encoding) == "deflate") {
        return zlib;
    }
    quint32 crc = 0xffffffffu;
    for (const char byte : text) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
    }
    crc = ~crc;
    const auto littleEndian = [](quint32 value) {
        QByteArray bytes;
        for (int shift = 0; shift < 32; shift += 8) {
            bytes.append(char((value >> shift) & 0xff));
        }
        return bytes;
    };
    return QByteArray::fromHex("1f8b0800000000000003") + zlib.mid(2, zlib.size() - 6) + littleEndian(crc) +
           littleEndian(quint32(text.size()));
}

FakeAnswer compressed(const QByteArray& text, const char* encoding) {
    FakeAnswer made = answer(200, encoded(text, encoding));
    made.headers = {{"Content-Encoding", encoding}};
    return made;
}

// Sends once to a server that answers `scripted` and checks the outcome against `expected`, with no
// warning from Qt on the way; answers how many requests the server saw.
std::size_t expectOutcome(const char* name, const FakeAnswer& scripted, const ModelOutcome& expected) {
    FakeModelServer server;
    server.script({scripted});
    auto client = std::make_unique<NetworkModelClient>(patient(server));
    const ModelOutcome outcome = sendOnce(*client);
    client.reset();
    const QStringList seen = QtWarnings::take();
    EXPECT_TRUE(seen.isEmpty()) << name << ": " << seen.join('\n').toStdString();
    EXPECT_EQ(describe(outcome), describe(expected)) << name;
    if (const auto* bytes = std::get_if<QByteArray>(&expected)) {
        EXPECT_EQ(outcome, ModelOutcome(*bytes)) << name;
    }
    return server.requests().size();
}

} // namespace

// The provider may compress its answer; what counts against the cap is the answer as it reads once
// unpacked. A few kilobytes that unpack to megabytes (a compression bomb) arrived whole: they are
// refused as an answer that does not unpack within the cap, never as a broken connection.
TEST(NetworkModelClient, ACompressedAnswerIsJudgedUnpacked) {
    const QByteArray small = "{\"candidates\":[" + QByteArray(100'000, ' ') + "]}";
    QByteArray varied(cap + 1000, 'a');
    quint32 state = 1;
    for (char& c : varied) {
        state = state * 1'103'515'245u + 12'345u;
        c = char('a' + (state >> 16) % 26);
    }
    const QByteArray bomb(8 * 1024 * 1024, ' ');
    FakeAnswer notDeflate = answer(200, QByteArray::fromHex("789c") + QByteArray(5000, char(0xff)));
    notDeflate.headers = {{"Content-Encoding", "deflate"}};

    const std::tuple<const char*, FakeAnswer, ModelOutcome> cases[] = {
        {"gzip within the cap", compressed(small, "gzip"), small},
        {"deflate within the cap", compressed(small, "deflate"), small},
        {"gzip over the cap, barely compressible", compressed(varied, "gzip"), ModelFailure::tooLarge()},
        {"a gzip bomb", compressed(bomb, "gzip"), ModelFailure::notUnpacked()},
        {"a deflate bomb", compressed(bomb, "deflate"), ModelFailure::notUnpacked()},
        {"a gzip bomb, chunked",
         [&] {
             FakeAnswer made = compressed(bomb, "gzip");
             made.framing = FakeAnswer::Framing::chunked;
             made.pieceBytes = 1024;
             return made;
         }(),
         ModelFailure::notUnpacked()},
        {"deflate that does not unpack", notDeflate, ModelFailure::notUnpacked()},
    };
    const QtWarnings warnings;
    for (const auto& [name, scripted, expected] : cases) {
        expectOutcome(name, scripted, expected);
    }
}

TEST(NetworkModelClient, ServerBehaviourDecidesTheOutcome) {
    const QByteArray full(cap, 'a');
    const QByteArray over(cap + 1, 'a');
    FakeAnswer declaredOverThenStall = answer(200, "{");
    declaredOverThenStall.declaredLength = cap + 1;
    declaredOverThenStall.stallAfterBody = true;
    FakeAnswer overUntilClose = answer(200, over);
    overUntilClose.framing = FakeAnswer::Framing::untilClose;
    FakeAnswer cutShort = answer(200, "{\"candi");
    cutShort.declaredLength = 100;
    cutShort.closeAfterBody = true;
    FakeAnswer untilClose = answer(200, "{\"a\":1}");
    untilClose.framing = FakeAnswer::Framing::untilClose;
    FakeAnswer lateHead = answer(200, "{\"late\":true}");
    lateHead.headDelay = 300ms;
    FakeAnswer quotaWithBody = answer(429, "{\"error\":{}}");
    FakeAnswer challenge = answer(401);
    challenge.headers = {{"WWW-Authenticate", "Basic realm=\"model\""}};
    FakeAnswer redirect = answer(302, "");
    redirect.headers = {{"Location", "/second"}};
    FakeAnswer permanentRedirect = answer(308, "");
    permanentRedirect.headers = {{"Location", "/second"}};

    const std::tuple<const char*, FakeAnswer, ModelOutcome> cases[] = {
        {"200 with a body", answer(200, "{\"candidates\":[]}"), QByteArray("{\"candidates\":[]}")},
        {"200 with an empty body", answer(200, ""), QByteArray()},
        {"200 ended by closing", untilClose, QByteArray("{\"a\":1}")},
        {"a head after a pause within the idle time-out", lateHead, QByteArray("{\"late\":true}")},
        {"exactly the cap, declared", answer(200, full), full},
        {"exactly the cap, chunked", chunked(full), full},
        {"one byte over, declared, then a stall", declaredOverThenStall, ModelFailure::tooLarge()},
        {"one byte over, chunked", chunked(over), ModelFailure::tooLarge()},
        {"one byte over, until close", overUntilClose, ModelFailure::tooLarge()},
        {"200 cut short", cutShort, ModelTransportFailure{}},
        {"429", quotaWithBody, ModelFailure::quota()},
        {"400", answer(400), ModelFailure::rejected(400)},
        {"401", answer(401), ModelFailure::rejected(401)},
        {"401 with a challenge", challenge, ModelFailure::rejected(401)},
        {"402", answer(402), ModelFailure::rejected(402)},
        {"403", answer(403), ModelFailure::rejected(403)},
        {"404", answer(404), ModelFailure::rejected(404)},
        {"500", answer(500), ModelFailure::rejected(500)},
        {"201", answer(201), ModelFailure::rejected(201)},
        {"302 with Location", redirect, ModelFailure::rejected(302)},
        {"308 with Location", permanentRedirect, ModelFailure::rejected(308)},
    };
    const QtWarnings warnings;
    for (const auto& [name, scripted, expected] : cases) {
        // A followed redirect would show up here as a request for "/second".
        EXPECT_EQ(expectOutcome(name, scripted, expected), 1u) << name;
    }
}

// A time-out may come after the request reached the provider; a refused connection comes before
// anything left.
TEST(NetworkModelClient, TimeOutsAreToldApartAndARefusedConnectionNeverReachedTheService) {
    FakeAnswer silent;
    silent.silent = true;
    FakeAnswer slowBody = answer(200, QByteArray(400, 'x'));
    slowBody.pieceBytes = 1;
    slowBody.pieceDelay = 20ms;
    const std::tuple<const char*, FakeAnswer, std::chrono::milliseconds, std::chrono::milliseconds> cases[] = {
        {"no head within the idle time-out", silent, 300ms, 30s},
        {"a body fed slower than the total time-out", slowBody, 5s, 500ms},
    };
    for (const auto& [name, scripted, idle, total] : cases) {
        FakeModelServer server;
        server.script({scripted});
        NetworkModelClient client({server.baseAddress(), idle, total});
        EXPECT_EQ(describe(sendOnce(client)), "timed out") << name;
    }

    // A connection closed after the request arrived is no time-out. (Qt sends a request once more
    // itself when its connection closes before any answer, so the server may see it twice.)
    {
        FakeModelServer server;
        FakeAnswer hangUp;
        hangUp.hangUp = true;
        server.script({hangUp});
        NetworkModelClient client(patient(server));
        EXPECT_EQ(describe(sendOnce(client)), "broken off") << "closed without an answer";
    }

    QString closedAddress;
    {
        FakeModelServer gone;
        closedAddress = gone.baseAddress();
    }
    NetworkModelClient client({closedAddress, 30s, 60s});
    EXPECT_EQ(describe(sendOnce(client)), "unreachable") << "connection refused";
}

// Qt fails a 401 answer by itself, and the client settles it from its head as well: it must leave
// the ending to Qt, or Qt warns that the reply failed twice. The two race, so the answer is asked for
// many times.
TEST(NetworkModelClient, ARefusalEndsItsReplyOnce) {
    const QtWarnings warnings;
    FakeModelServer server;
    FakeAnswer challenge = answer(401);
    challenge.headers = {{"WWW-Authenticate", "Basic realm=\"model\""}};
    server.script({answer(401), challenge, answer(401, "{\"error\":{\"code\":401}}")});
    NetworkModelClient client(patient(server));
    // As large as a request with its preview picture.
    const QByteArray large(300'000, 'b');
    for (int round = 0; round < 60; ++round) {
        ModelCall call = client.send(large, key);
        call.outcome.waitForFinished();
        EXPECT_EQ(describe(call.outcome.result()), "rejected 401");
    }
    const QStringList seen = QtWarnings::take();
    EXPECT_TRUE(seen.isEmpty()) << seen.join('\n').toStdString();
}

TEST(NetworkModelClient, CancellingEndsTheRequestAsCancelled) {
    FakeModelServer server;
    FakeAnswer silent;
    silent.silent = true;
    server.script({silent});
    QSemaphore arrived;
    server.onRequest([&](const kivo::testing::FakeRequest&) { arrived.release(); });
    NetworkModelClient client(patient(server));

    // During a stall that would otherwise last until the idle time-out.
    ModelCall stalled = client.send(body, key);
    arrived.acquire();
    stalled.cancel();
    stalled.outcome.waitForFinished();
    EXPECT_EQ(describe(stalled.outcome.result()), "cancelled");
    stalled.cancel(); // again, after the end: nothing happens

    // At once, before the request may have left.
    ModelCall early = client.send(body, key);
    early.cancel();
    early.outcome.waitForFinished();
    EXPECT_EQ(describe(early.outcome.result()), "cancelled");

    // A cancel that comes after the answer changes nothing.
    server.script({answer(200, "{}")});
    ModelCall answered = client.send(body, key);
    answered.outcome.waitForFinished();
    answered.cancel();
    EXPECT_EQ(answered.outcome.result(), ModelOutcome(QByteArray("{}")));
}

TEST(NetworkModelClient, ARequestStillRunningWhenTheClientGoesEndsCancelled) {
    FakeModelServer server;
    FakeAnswer silent;
    silent.silent = true;
    server.script({silent});
    QSemaphore arrived;
    server.onRequest([&](const kivo::testing::FakeRequest&) { arrived.release(); });
    auto client = std::make_unique<NetworkModelClient>(patient(server));
    ModelCall call = client->send(body, key);
    arrived.acquire();
    client.reset();
    call.outcome.waitForFinished();
    EXPECT_EQ(describe(call.outcome.result()), "cancelled");
    call.cancel(); // the client is gone: nothing to do
}

TEST(NetworkModelClient, TheServerSeesOnePostWithTheKeyInItsHeaderAndNoCookies) {
    FakeModelServer server;
    FakeAnswer withCookie = answer(200);
    withCookie.headers = {{"Set-Cookie", "session=abc; Path=/"}};
    server.script({withCookie, answer(200)});
    NetworkModelClient client(patient(server));
    QByteArray everyByte;
    for (int value = 0; value < 256; ++value) {
        everyByte.append(char(value));
    }
    for (int round = 0; round < 2; ++round) {
        ModelCall call = client.send(everyByte, key);
        call.outcome.waitForFinished();
    }

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    const QByteArray path = ModelPayload::endpoint(server.baseAddress()).path(QUrl::FullyEncoded).toUtf8();
    EXPECT_EQ(path, "/v1beta/models/" + QByteArray(ModelPayload::model) + ":generateContent");
    for (const auto& request : requests) {
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.target, path) << "no query, so the key is nowhere in the address";
        EXPECT_EQ(request.header("Content-Type"), "application/json");
        EXPECT_EQ(request.header("x-goog-api-key"), key.toUtf8());
        EXPECT_EQ(request.header("Authorization"), std::nullopt);
        EXPECT_EQ(request.header("Cookie"), std::nullopt);
        EXPECT_EQ(request.body, everyByte);
    }
}

TEST(NetworkModelClient, PlainHttpReachesOnlyThisMachine) {
    FakeModelServer server;
    const QString port = QUrl(server.baseAddress()).authority().section(u':', -1);
    for (const QString& base :
         {QStringLiteral("http://localhost:") + port, QStringLiteral("http://192.0.2.1"),
          QStringLiteral("ftp://127.0.0.1:") + port, QStringLiteral("127.0.0.1:") + port, QString()}) {
        EXPECT_THROW(NetworkModelClient({base, 30s, 60s}), std::invalid_argument) << base.toStdString();
    }
    EXPECT_TRUE(server.requests().empty());
    for (const QString& base :
         {server.baseAddress(), QStringLiteral("http://[::1]:1"), QStringLiteral("https://model.example")}) {
        EXPECT_NO_THROW(NetworkModelClient({base, 30s, 60s})) << base.toStdString();
    }
}

TEST(NetworkModelClient, ProductionTalksToTheProviderOverHttpsWithItsTimeOuts) {
    const ModelTransport production = ModelTransport::production();
    EXPECT_EQ(QUrl(production.baseAddress).scheme(), "https");
    EXPECT_EQ(production.baseAddress, QString::fromLatin1(ModelPayload::baseAddress));
    EXPECT_EQ(production.idleTimeout, 45'000ms);
    EXPECT_EQ(production.totalTimeout, 60'000ms);
    EXPECT_EQ(ModelPayload::largestResponseBytes, 262'144);
}
