/*
 * Checks how AIState and AIProjectContext are stored as JSON and read back, which damage makes
 * reading fail, which values count as valid, and how start-up repairs requests that were cut off.
 * Missing or mistyped members are caught while decoding, while ranges are judged by valid().
 * stateWithRecords() supplies the filled document, and the tests reach into its records by
 * position.
 */
#include "core/ai/ai_project_context.h"
#include "core/ai/ai_state.h"

#include <gtest/gtest.h>

#include <functional>

using namespace kivo;
using json::Json;

namespace {

AIRecord recordFor(const char* path, AIRecordStatus status) {
    const FilePath url = FilePath::absolute(path);
    AIRecord record;
    record.file = FileRecord{url, url.parent(), FileIdentity{1, 2, 3, Instant{4}}, std::nullopt, std::nullopt};
    record.date = Instant{50};
    record.status = status;
    return record;
}

// The order matters to the tests: record 0 is started, record 1 is suggested and carries advice,
// record 2 is failed and carries a note. Both optional dates are set so that the round trip covers
// them too.
AIState stateWithRecords() {
    AIState state;
    state.configuration.enabled = true;
    state.configuration.allowedFolders = {"/home/an/Downloads"};
    AIRecord suggested = recordFor("/home/an/Downloads/b.png", AIRecordStatus::suggested);
    suggested.advice =
        AIAdvice{newUuid(), Category::exportFolder, "Job-Post-Banner.png", "Looks like a banner.", AIConfidence::high};
    AIRecord noted = recordFor("/home/an/Downloads/c.png", AIRecordStatus::failed);
    noted.note = "Quota reached.";
    state.records = {recordFor("/home/an/Downloads/a.png", AIRecordStatus::started), suggested, noted};
    state.usageDay = "2025-3-7";
    state.requestsToday = 2;
    state.pausedUntil = Instant{900};
    state.lastRequestAt = Instant{800};
    return state;
}

} // namespace

// An optional date without a value is left out of the document, not written as null.
TEST(AIState, NewDocumentRoundTripsWithoutItsOptionalDates) {
    const AIState state;
    EXPECT_TRUE(state.valid());
    const QByteArray bytes = json::encodeDocument(state);
    const Json j = json::parse(bytes);
    EXPECT_FALSE(j.contains("pausedUntil"));
    EXPECT_FALSE(j.contains("lastRequestAt"));
    EXPECT_EQ(j["usageDay"], "");
    EXPECT_EQ(j["requestsToday"], 0);
    EXPECT_EQ(j["records"], Json::array());
    EXPECT_EQ(j["schemaVersion"], 1);
    // A copy, because the revision is erased from it below. That id differs for each new
    // configuration, so it is checked by itself and cannot be part of the fixed text.
    Json configuration = j["configuration"];
    EXPECT_EQ(parseUuid(QString::fromStdString(configuration["revision"].get<std::string>())),
              state.configuration.revision);
    configuration.erase("revision");
    EXPECT_EQ(configuration, Json::parse(R"({"enabled": false, "automatic": false, "freeTierConfirmed": false,
                                             "dataUseAcknowledged": false, "dailyLimit": 10, "allowedFolders": []})"));
    EXPECT_EQ(json::decodeDocument<AIState>(bytes), state);
    // Two new configurations get different revisions, so the equality above also proves that
    // decoding restores the stored revision and does not make a new one.
    EXPECT_NE(AIState{}.configuration.revision, state.configuration.revision);
}

TEST(AIState, RecordsRoundTripAndAbsentOptionalsReadAsNone) {
    const AIState state = stateWithRecords();
    EXPECT_EQ(json::decodeDocument<AIState>(json::encodeDocument(state)), state);

    Json j = json::toJson(state);
    j["records"][1]["advice"].erase("projectID");
    // Erasing a key that is not there does nothing, so this holds even though record 1 was given
    // no note.
    j["records"][1].erase("note");
    j["records"][2].erase("advice");
    j.erase("pausedUntil");
    const AIState read = json::fromJson<AIState>(j);
    EXPECT_EQ(read.records[1].advice->projectID, std::nullopt);
    EXPECT_EQ(read.records[1].advice->confidence, AIConfidence::high);
    EXPECT_EQ(read.records[2].note, "Quota reached.");
    EXPECT_EQ(read.pausedUntil, std::nullopt);
}

// Decoding puts no default in place of a required member: one bad value deep inside a record
// rejects the whole document. A newly required member would therefore make documents saved without
// it unreadable.
TEST(AIState, AMissingOrMalformedMemberFailsTheWholeDocument) {
    const Json good = json::toJson(stateWithRecords());
    std::vector<std::pair<std::string, std::function<void(Json&)>>> cases = {
        {"usageDay", [](Json& j) { j.erase("usageDay"); }},
        {"requestsToday", [](Json& j) { j.erase("requestsToday"); }},
        {"schemaVersion", [](Json& j) { j.erase("schemaVersion"); }},
        {"records", [](Json& j) { j.erase("records"); }},
        {"configuration", [](Json& j) { j.erase("configuration"); }},
        {"record date", [](Json& j) { j["records"][0].erase("date"); }},
        {"record file", [](Json& j) { j["records"][0].erase("file"); }},
        {"record status", [](Json& j) { j["records"][0].erase("status"); }},
        {"unknown status", [](Json& j) { j["records"][0]["status"] = "pending"; }},
        {"advice without reason", [](Json& j) { j["records"][1]["advice"].erase("reason"); }},
        {"advice with unknown category", [](Json& j) { j["records"][1]["advice"]["category"] = "working"; }},
        {"advice with unknown confidence", [](Json& j) { j["records"][1]["advice"]["confidence"] = "certain"; }},
        {"requests as text", [](Json& j) { j["requestsToday"] = "2"; }},
    };
    // Adds one case for each member the configuration really has, so a new member is covered
    // without a new row. The key is captured by value because the loop variable is gone when the
    // case runs.
    for (const auto& [key, value] : good["configuration"].items()) {
        cases.emplace_back("configuration " + key, [key](Json& j) { j["configuration"].erase(key); });
    }
    // 13 rows above plus 7 configuration members. Adding a member to the configuration means
    // raising this number.
    ASSERT_EQ(cases.size(), 20u);
    for (const auto& [name, mutate] : cases) {
        Json j = good;
        mutate(j);
        EXPECT_THROW(json::fromJson<AIState>(j), json::DecodeError) << name;
    }
}

// The limit must lie between 1 and 50 and the records may number up to 500. The request count must
// not be negative but may exceed the limit: 99 passes with the default limit of 10, as can happen
// when the limit is lowered after requests were counted.
TEST(AIState, ValidityBoundaries) {
    const std::vector<std::tuple<const char*, std::function<void(AIState&)>, bool>> cases = {
        {"schema 2", [](AIState& s) { s.schemaVersion = 2; }, false},
        {"limit 0", [](AIState& s) { s.configuration.dailyLimit = 0; }, false},
        {"limit 1", [](AIState& s) { s.configuration.dailyLimit = 1; }, true},
        {"limit 50", [](AIState& s) { s.configuration.dailyLimit = 50; }, true},
        {"limit 51", [](AIState& s) { s.configuration.dailyLimit = 51; }, false},
        {"requests -1", [](AIState& s) { s.requestsToday = -1; }, false},
        {"requests above the limit", [](AIState& s) { s.requestsToday = 99; }, true},
        {"500 records", [](AIState& s) { s.records.resize(500); }, true},
        {"501 records", [](AIState& s) { s.records.resize(501); }, false},
    };
    for (const auto& [name, mutate, valid] : cases) {
        AIState state;
        mutate(state);
        EXPECT_EQ(state.valid(), valid) << name;
    }
}

// A record still marked as started at start-up belongs to a request that no longer runs. It
// becomes failed in its old place, with its id and file kept, and the request stays counted.
TEST(AIState, StartUpFailsInterruptedRequestsInPlace) {
    AIState state = stateWithRecords();
    state.records.push_back(recordFor("/home/an/Downloads/d.png", AIRecordStatus::started));
    // Shows that the note about the interruption replaces an earlier one.
    state.records.back().note = "earlier note";
    state.records.push_back(recordFor("/home/an/Downloads/e.png", AIRecordStatus::dismissed));
    const AIState before = state;

    ASSERT_TRUE(state.failInterruptedRequests());
    ASSERT_EQ(state.records.size(), before.records.size());
    const QString note = "Interrupted request. No automatic retry; its reserved usage is retained.";
    for (size_t i = 0; i < state.records.size(); ++i) {
        const AIRecord& was = before.records[i];
        const AIRecord& now = state.records[i];
        EXPECT_EQ(now.id, was.id);
        if (was.status == AIRecordStatus::started) {
            EXPECT_EQ(now.status, AIRecordStatus::failed) << i;
            EXPECT_EQ(now.note, note) << i;
            EXPECT_EQ(now.file, was.file);
        } else {
            EXPECT_EQ(now, was) << i;
        }
    }
    EXPECT_EQ(state.requestsToday, before.requestsToday) << "the reserved usage stays counted";

    // A second run finds nothing started, returns false and changes nothing, so the result tells
    // whether there was anything to repair.
    const AIState repaired = state;
    EXPECT_FALSE(state.failInterruptedRequests());
    EXPECT_EQ(state, repaired);
}

TEST(AIProjectContext, StoredFormAndEquality) {
    const AIProjectContext context{newUuid(), QString::fromUtf8("Đồ án tốt nghiệp")};
    EXPECT_EQ(json::fromJson<AIProjectContext>(json::toJson(context)), context);
    // Equality covers the name as well as the id. The outer parentheses keep the macro from
    // splitting the braces at their comma.
    EXPECT_NE(context, (AIProjectContext{context.id, "other"}));
    EXPECT_THROW(json::fromJson<AIProjectContext>(Json{{"id", uuidText(context.id).toStdString()}}), json::DecodeError);
}
