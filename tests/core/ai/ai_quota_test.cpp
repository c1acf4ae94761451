/*
 * Checks the daily request allowance that AIState keeps: which local day a moment belongs to, when
 * a request may go out, what a reservation records and how long an exhausted quota pauses. Most
 * cases start from readyState(), change one thing and compare the outcome. The moment and the time
 * zone are passed in, so results do not depend on the clock or zone of the machine. The shared
 * moment lies on 7 March in Saigon but still on 6 March in UTC, so code that counted by the UTC
 * day would fail here.
 */
#include "core/ai/ai_state.h"

#include "support/thrown_text.h"

#include <QDateTime>
#include <QTimeZone>

#include "ai_test_file.h"

#include <gtest/gtest.h>

#include <functional>

using namespace kivo;
using kivo::testing::file;
using kivo::testing::thrownText;

namespace {

// A moment written as UTC ISO text, so each case reads like a wall clock.
Instant at(const char* utc) {
    // The trailing Z in the text is what makes Qt read it as UTC; without it the moment would
    // shift with the zone of the machine.
    const QDateTime time = QDateTime::fromString(QString::fromLatin1(utc), Qt::ISODateWithMs);
    // Dividing by 1000.0 rather than 1000 keeps the milliseconds as a fraction of a second.
    return Instant::fromUnixSeconds(static_cast<double>(time.toMSecsSinceEpoch()) / 1000.0);
}

// A machine without this zone in its database is reported here by name, instead of showing up
// later as a puzzling wrong day. EXPECT is used because ASSERT cannot return from a function that
// yields a value.
QTimeZone zone(const char* name) {
    const QTimeZone result(name);
    EXPECT_TRUE(result.isValid()) << name;
    return result;
}

// Ready to send, three requests a day, and none counted yet.
AIState readyState() {
    // Three switches, a limit between 1 and 50 and at least one folder are what ready() asks for
    // together. Taking any one of them away makes the state refuse requests.
    AIState state;
    state.configuration.enabled = true;
    state.configuration.freeTierConfirmed = true;
    state.configuration.dataUseAcknowledged = true;
    state.configuration.dailyLimit = 3;
    state.configuration.allowedFolders = {"/home/an/Work"};
    return state;
}

// 01:00 on 7 March 2025 in Ho Chi Minh City.
const Instant now = at("2025-03-06T18:00:00Z");
// Seven hours ahead of UTC with no clock changes in 2025, so local midnight falls at 17:00 UTC in
// the cases below.
const QTimeZone saigon("Asia/Ho_Chi_Minh");

} // namespace

// The key is text that is compared for equality, with no zero padding. Padding it would make a
// stored "2025-3-7" differ from "2025-03-07", and the count of that day would read as 0.
TEST(AIQuota, DayKeyIsTheLocalCalendarDay) {
    // In the New York case 03:00 UTC is 22:00 the evening before, so the year changes along with
    // the day. The case with 0.9999 added fails if the moment is rounded to the nearest second
    // instead of cut down.
    const std::tuple<const char*, Instant, const char*, QString> cases[] = {
        {"evening in UTC is the next morning in Vietnam", at("2025-03-06T18:00:00Z"), "Asia/Ho_Chi_Minh", "2025-3-7"},
        {"the same moment in UTC", at("2025-03-06T18:00:00Z"), "UTC", "2025-3-6"},
        {"no leading zeros, two-digit parts kept", at("2025-11-10T12:00:00Z"), "UTC", "2025-11-10"},
        {"behind UTC", at("2025-01-01T03:00:00Z"), "America/New_York", "2024-12-31"},
        {"the last fraction of a day stays in it", at("2025-12-31T23:59:59Z") + 0.9999, "UTC", "2025-12-31"},
    };
    for (const auto& [name, moment, zoneName, key] : cases) {
        EXPECT_EQ(AIState::day(moment, zone(zoneName)), key) << name;
    }
}

// Each refusing row spoils a single condition of an otherwise ready configuration, so a false can
// come from nothing else.
TEST(AIQuota, ReadyNeedsEverySwitchButAutomatic) {
    const std::tuple<const char*, std::function<void(AIConfiguration&)>, bool> cases[] = {
        {"all set", [](AIConfiguration&) {}, true},
        {"automatic mode plays no part", [](AIConfiguration& c) { c.automatic = true; }, true},
        {"switched off", [](AIConfiguration& c) { c.enabled = false; }, false},
        {"free plan not confirmed", [](AIConfiguration& c) { c.freeTierConfirmed = false; }, false},
        {"data use not acknowledged", [](AIConfiguration& c) { c.dataUseAcknowledged = false; }, false},
        {"no folder", [](AIConfiguration& c) { c.allowedFolders.clear(); }, false},
        {"limit 0", [](AIConfiguration& c) { c.dailyLimit = 0; }, false},
        {"limit 51", [](AIConfiguration& c) { c.dailyLimit = 51; }, false},
    };
    for (const auto& [name, mutate, ready] : cases) {
        AIConfiguration configuration = readyState().configuration;
        mutate(configuration);
        EXPECT_EQ(configuration.ready(), ready) << name;
    }
}

// Three conditions must hold together: a ready configuration, fewer requests today than the limit,
// and no running pause. pausedUntil is the first moment at which requests are allowed again, so a
// pause ending exactly now no longer blocks, while one ending a second later does.
TEST(AIQuota, CanRequestChecksReadinessTodaysCountAndThePause) {
    const std::tuple<const char*, std::function<void(AIState&)>, Instant, bool, std::int64_t> cases[] = {
        {"nothing counted yet", [](AIState&) {}, now, true, 0},
        {"2 of 3 today",
         [](AIState& s) {
             s.usageDay = "2025-3-7";
             s.requestsToday = 2;
         },
         now, true, 2},
        {"3 of 3 today",
         [](AIState& s) {
             s.usageDay = "2025-3-7";
             s.requestsToday = 3;
         },
         now, false, 3},
        {"3 of 3 today, the next local day",
         [](AIState& s) {
             // The moment of this case is 00:00 on 8 March in Saigon. The key is then "2025-3-8",
             // so used() gives 0 although requestsToday still holds 3.
             s.usageDay = "2025-3-7";
             s.requestsToday = 3;
         },
         at("2025-03-07T17:00:00Z"), true, 0},
        {"3 counted on another day",
         [](AIState& s) {
             s.usageDay = "2025-3-6";
             s.requestsToday = 3;
         },
         now, true, 0},
        {"3 of 3 a second before local midnight",
         [](AIState& s) {
             // The moment of this case is 23:59:59 on 6 March in Saigon, so the stored day still
             // matches and all three requests count.
             s.usageDay = "2025-3-6";
             s.requestsToday = 3;
         },
         at("2025-03-06T16:59:59Z"), false, 3},
        {"pause ending exactly now", [](AIState& s) { s.pausedUntil = now; }, now, true, 0},
        {"pause ending a second later", [](AIState& s) { s.pausedUntil = now + 1; }, now, false, 0},
        {"pause that has ended", [](AIState& s) { s.pausedUntil = now - 3600; }, now, true, 0},
        {"not ready", [](AIState& s) { s.configuration.dataUseAcknowledged = false; }, now, false, 0},
    };
    for (const auto& [name, mutate, moment, allowed, used] : cases) {
        AIState state = readyState();
        mutate(state);
        EXPECT_EQ(state.canRequest(moment, saigon), allowed) << name;
        // used() is checked beside canRequest() because a refusal does not mean a full count: the
        // paused and the unready state both report 0.
        EXPECT_EQ(state.used(moment, saigon), used) << name;
    }
}

// reserve() must refuse before it writes anything. The whole state is compared with a copy, so
// even a day rolled over ahead of the throw would be noticed.
TEST(AIQuota, RefusedReservationsChangeNothing) {
    // One message covers three causes: AI is off, paused, or out of requests for today.
    const QString unavailable = "AI trực tuyến đang tắt, đang tạm dừng hoặc đã hết lượt hôm nay.";
    // Says that this saved version was already sent once and that AI does not send it again by
    // itself.
    const QString processed = "Bản lưu này của tệp đã được gửi một lần. AI không tự gửi lại.";
    const auto recorded = [](AIRecordStatus status) {
        // The status is captured by value because the inner function runs after the outer one has
        // returned and its parameter is gone.
        return [status](AIState& s) {
            // The path, size and modification time equal those of the file reserved below, which
            // makes it the same version. The rows show that a failed or dismissed record blocks it
            // just as a suggestion does.
            s.records.push_back(AIRecord::make(file("/home/an/Work/a.png"), status, std::nullopt, Instant{5}));
        };
    };
    const std::tuple<const char*, std::function<void(AIState&)>, QString> cases[] = {
        {"switched off", [](AIState& s) { s.configuration.enabled = false; }, unavailable},
        {"limit reached today",
         [](AIState& s) {
             s.usageDay = "2025-3-7";
             s.requestsToday = 3;
         },
         unavailable},
        {"paused", [](AIState& s) { s.pausedUntil = now + 1; }, unavailable},
        {"version started", recorded(AIRecordStatus::started), processed},
        {"version suggested", recorded(AIRecordStatus::suggested), processed},
        {"version failed", recorded(AIRecordStatus::failed), processed},
        {"version dismissed", recorded(AIRecordStatus::dismissed), processed},
        {"both: the limit is told first",
         [&](AIState& s) {
             // Both reasons to refuse apply here, which fixes the order of the checks:
             // availability comes before the search for an earlier record.
             recorded(AIRecordStatus::failed)(s);
             s.pausedUntil = now + 60;
         },
         unavailable},
    };
    for (const auto& [name, mutate, message] : cases) {
        AIState state = readyState();
        // The usage belongs to the previous local day, so a reservation that began its work would
        // turn "2025-3-6" into "2025-3-7".
        state.usageDay = "2025-3-6";
        state.requestsToday = 1;
        state.lastRequestAt = Instant{4};
        mutate(state);
        // Copied after the mutation, so that only changes made by reserve() count as differences.
        const AIState before = state;
        EXPECT_EQ(thrownText([&] { state.reserve(file("/home/an/Work/a.png"), now, saigon); }), message) << name;
        EXPECT_EQ(state, before) << name;
    }
}

TEST(AIQuota, ReserveCountsTheRequestBeforeItIsSent) {
    AIState state = readyState();
    // Yesterday's allowance is fully used. It must neither block the request nor be added to, so
    // the count becomes 1 and not 4.
    state.usageDay = "2025-3-6";
    state.requestsToday = 3;
    state.records.push_back(
        AIRecord::make(file("/home/an/Work/a.png"), AIRecordStatus::failed, "Timed out.", now - 60));

    // Another saved version of a file already sent is a new request.
    const FileRecord resaved = file("/home/an/Work/a.png", 2000);
    // The size of 2000 instead of 1000 makes this another version, so the failed record of the
    // same path does not block it.
    const Uuid id = state.reserve(resaved, now, saigon);
    EXPECT_EQ(state.usageDay, "2025-3-7") << "a new day starts its count at 1";
    EXPECT_EQ(state.requestsToday, 1);
    EXPECT_EQ(state.lastRequestAt, now);
    // ASSERT, because the lines below read the front and back records. The failed record stays;
    // the new one is appended after it.
    ASSERT_EQ(state.records.size(), 2u);
    const AIRecord& record = state.records.back();
    EXPECT_EQ(record.id, id);
    EXPECT_NE(record.id, state.records.front().id);
    EXPECT_EQ(record.file, resaved);
    EXPECT_EQ(record.date, now);
    EXPECT_EQ(record.status, AIRecordStatus::started);
    EXPECT_EQ(record.advice, std::nullopt);
    EXPECT_EQ(record.note, std::nullopt);

    // The day now matches, so the count goes from 1 to 2. This call can move the records in
    // memory, so the reference taken above must not be used after it.
    state.reserve(file("/home/an/Work/b.png"), now + 30, saigon);
    EXPECT_EQ(state.requestsToday, 2);
    EXPECT_EQ(state.lastRequestAt, now + 30);
}

// Starts exactly at the cap of 500, the largest number valid() accepts. Appending without dropping
// the oldest would leave 501 records and an invalid state.
TEST(AIQuota, ReserveKeepsTheNewest500Records) {
    AIState state = readyState();
    for (int i = 0; i < 500; ++i) {
        FileRecord old = file("/home/an/Work/old.png");
        // Inodes run from 1000 to 1499, so the records share a path but describe different files.
        old.identity.inode = static_cast<std::uint64_t>(1000 + i);
        state.records.push_back(AIRecord::make(old, AIRecordStatus::suggested, std::nullopt, Instant{double(i)}));
    }
    // Copied by value before the call, since reserve() drops records[0] and this record then moves
    // to the front.
    const Uuid secondOldest = state.records[1].id;
    const Uuid id = state.reserve(file("/home/an/Work/new.png"), now, saigon);
    ASSERT_EQ(state.records.size(), 500u);
    EXPECT_EQ(state.records.front().id, secondOldest);
    EXPECT_EQ(state.records.back().id, id);
    EXPECT_TRUE(state.valid());
}

// The pause ends at the start of the next day in the given zone, not 24 hours later and not at
// midnight UTC. Adding 86400 seconds would miss each of the expected moments except the one for a
// pause that starts just after midnight.
TEST(AIQuota, QuotaPauseLastsUntilTheNextLocalMidnight) {
    const std::tuple<const char*, const char*, Instant, Instant> cases[] = {
        {"23:59 pauses for a minute", "Asia/Ho_Chi_Minh", at("2025-03-07T16:59:00Z"), at("2025-03-07T17:00:00Z")},
        {"just after midnight pauses for the whole day", "Asia/Ho_Chi_Minh", at("2025-03-06T17:00:00Z"),
         at("2025-03-07T17:00:00Z")},
        // 00:30 on 30 March 2025, the day Berlin's clocks go forward: 22 h 30 min, not 23 h 30 min.
        {"a 23-hour day", "Europe/Berlin", at("2025-03-29T23:30:00Z"), at("2025-03-30T22:00:00Z")},
        // 00:30 on 26 October 2025, the day they go back: 24 h 30 min.
        {"a 25-hour day", "Europe/Berlin", at("2025-10-25T22:30:00Z"), at("2025-10-26T23:00:00Z")},
        // Santiago skips from 00:00 to 01:00 on 8 September 2024: the day begins at 01:00.
        {"a day without a midnight", "America/Santiago", at("2024-09-07T16:00:00Z"), at("2024-09-08T04:00:00Z")},
    };
    for (const auto& [name, zoneName, moment, until] : cases) {
        AIState state = readyState();
        state.markQuotaExhausted(moment, zone(zoneName));
        // ASSERT, because the next line reads the optional.
        ASSERT_TRUE(state.pausedUntil) << name;
        // The difference in seconds helps to find the cause: 3600 points to a clock change that
        // was not taken into account.
        EXPECT_EQ(*state.pausedUntil, until) << name << ": " << (*state.pausedUntil - until) << " s off";
    }
    // Checks the helpers themselves: the difference of two moments is in seconds, and the short
    // Berlin case really spans 22.5 hours.
    EXPECT_EQ(at("2025-03-30T22:00:00Z") - at("2025-03-29T23:30:00Z"), 22.5 * 3600);
}

// A default QTimeZone is invalid and has no local midnight to offer. The pause then lasts 86400
// seconds, so it still has an end.
TEST(AIQuota, QuotaPauseFallsBackToADayWhenTheZoneCannotSay) {
    AIState state = readyState();
    state.markQuotaExhausted(now, QTimeZone());
    EXPECT_EQ(state.pausedUntil, now + 86400);
}
