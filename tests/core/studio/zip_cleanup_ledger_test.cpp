/*
 * Checks the ledger a cleanup rule starts from and the JSON form it is stored in. The baseline
 * takes the files found in a folder and records each visible ZIP lying directly in it as excluded,
 * keyed by file name. The storage test builds such a ledger, adds an event, and then removes one
 * member at a time to show that reading refuses each incomplete document.
 */
#include "core/studio/zip_cleanup_ledger.h"

#include <gtest/gtest.h>

using namespace kivo;
using json::Json;

namespace {

const FilePath root = FilePath::absolute("/home/an/Downloads");

// The size follows from the inode, so two records of one name can be told apart: a.zip with inode
// 1 has size 101, with inode 9 size 109.
FileRecord fileAt(const QString& path, std::uint64_t inode) {
    const FilePath url = FilePath::absolute(path);
    return FileRecord{url, root, FileIdentity{5, inode, 100 + inode, Instant{1000.25}}, std::nullopt, std::nullopt};
}

} // namespace

TEST(ZipCleanupLedger, BaselineExcludesEveryVisibleArchiveDirectlyInTheFolder) {
    const Uuid rule = newUuid();
    const Instant now{5000};
    const std::vector<FileRecord> files = {
        fileAt("/home/an/Downloads/a.zip", 1),
        fileAt("/home/an/Downloads/B.ZIP", 2),       // extension in capitals counts
        fileAt("/home/an/Downloads/.hidden.zip", 3), // hidden
        fileAt("/home/an/Downloads/.zip", 4),        // hidden, and no extension at all
        fileAt("/home/an/Downloads/sub/c.zip", 5),   // in a subfolder
        fileAt("/home/an/Downloads/notes.txt", 6),   // another extension
        fileAt("/home/an/Downloads/d.zip.part", 7),  // still downloading
        fileAt("/home/an/Other/e.zip", 8),           // another folder
        fileAt("/home/an/Downloads/a.zip", 9),       // the later record of a name wins
    };
    const ZipCleanupLedger ledger = ZipCleanupLedger::baseline(rule, "64769:1234", files, root, now);

    EXPECT_EQ(ledger.ruleID, rule);
    EXPECT_EQ(ledger.rootID, "64769:1234");
    EXPECT_TRUE(ledger.events.empty());
    // files[8] is the second a.zip record, so its identity replaces that of files[0]. The key
    // B.ZIP keeps its capitals, because names are recorded as found.
    const std::map<QString, ZipCleanupEntry> expected = {
        {"a.zip", ZipCleanupEntry{files[8].identity, now, true}},
        {"B.ZIP", ZipCleanupEntry{files[1].identity, now, true}},
    };
    EXPECT_EQ(ledger.entries, expected);

    // A folder without files is valid and gives a ledger with no entries.
    EXPECT_TRUE(ZipCleanupLedger::baseline(rule, "1:2", {}, root, now).entries.empty());
}

TEST(ZipCleanupLedger, StoredFormRoundTripsAndRequiresEveryMember) {
    ZipCleanupLedger ledger =
        ZipCleanupLedger::baseline(newUuid(), "1:2", {fileAt("/home/an/Downloads/a.zip", 1)}, root, Instant{10});
    // A baseline has no events, so one is added by hand. Without it the event cases below would
    // have nothing to erase.
    ledger.events.push_back(ZipCleanupEvent{newUuid(), "old.zip", "/home/an/Downloads/old.zip", Instant{20}});
    const Json good = json::toJson(ledger);
    EXPECT_EQ(good["entries"]["a.zip"]["excluded"], true);
    EXPECT_EQ(good["events"][0]["sourcePath"], "/home/an/Downloads/old.zip");
    EXPECT_EQ(json::decodeDocument<ZipCleanupLedger>(json::encodeDocument(ledger)), ledger);

    // Each function damages its own copy of the good document, and the name identifies the case in
    // a failure message. The last case puts an empty list where an object belongs, which must not
    // pass for an empty set of entries.
    const std::vector<std::pair<const char*, std::function<void(Json&)>>> cases = {
        {"ruleID", [](Json& j) { j.erase("ruleID"); }},
        {"rootID", [](Json& j) { j.erase("rootID"); }},
        {"entries", [](Json& j) { j.erase("entries"); }},
        {"events", [](Json& j) { j.erase("events"); }},
        {"entry firstSeen", [](Json& j) { j["entries"]["a.zip"].erase("firstSeen"); }},
        {"entry excluded", [](Json& j) { j["entries"]["a.zip"].erase("excluded"); }},
        {"entry identity", [](Json& j) { j["entries"]["a.zip"].erase("identity"); }},
        {"event id", [](Json& j) { j["events"][0].erase("id"); }},
        {"event filename", [](Json& j) { j["events"][0].erase("filename"); }},
        {"event sourcePath", [](Json& j) { j["events"][0].erase("sourcePath"); }},
        {"event date", [](Json& j) { j["events"][0].erase("date"); }},
        {"entries as a list", [](Json& j) { j["entries"] = Json::array(); }},
    };
    for (const auto& [name, mutate] : cases) {
        Json j = good;
        mutate(j);
        EXPECT_THROW(json::fromJson<ZipCleanupLedger>(j), json::DecodeError) << name;
    }
}
