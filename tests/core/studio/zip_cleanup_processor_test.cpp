/*
 * Checks how archives move from being seen to being trashed. Ledger tests use made-up records:
 * observe brings the entries up to date with the files present, and due then decides from an
 * entry, the rule and the clock whether a file may go. Processor tests use real files in a
 * temporary folder, where a run at day0 records the archives and a run a day later moves them.
 * Each run saves the ledger after recording and again after each move, so the tests count and
 * inspect those saves.
 */
#include "core/studio/zip_cleanup_processor.h"

#include "core/base/errors.h"
#include "core/metadata/metadata.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace kivo;
using kivo::testing::exists;
using kivo::testing::setModificationTime;
using kivo::testing::TempDir;
using kivo::testing::writeFile;

namespace {

const FilePath downloads = FilePath::absolute("/home/an/Downloads");
const Instant day0{700'000'000};

// Unless a test says otherwise, the file was last written an hour before day0, long past the
// minute of quiet that due asks for. A new inode stands for a replaced file and a new size for one
// that has grown.
FileRecord zip(const QString& name, std::uint64_t inode, std::uint64_t size = 10, Instant modified = day0 - 3600) {
    return FileRecord{downloads / name, downloads, FileIdentity{5, inode, size, modified}, std::nullopt, std::nullopt};
}

} // namespace

TEST(ZipCleanupLedger, ObservingRecordsNewArchivesRestartsChangedOnesAndForgetsVanishedOnes) {
    const Uuid rule = newUuid();
    ZipCleanupLedger ledger =
        ZipCleanupLedger::baseline(rule, "1:2", {zip("old.zip", 1), zip("kept.zip", 2)}, downloads, day0);
    const Instant later = day0 + 500;
    // Three cases in one pass: old.zip keeps its inode but grows from 10 to 99 bytes, kept.zip
    // comes back with inode 20 where it had 2, and new.zip was not in the baseline.
    ledger.observe({zip("old.zip", 1, 99), zip("kept.zip", 20), zip("new.zip", 3)}, downloads, "1:2", day0);
    // Of the archives already recorded only new.zip differs this time, 11 bytes after 10, so its
    // firstSeen moves to later while old.zip and kept.zip stay at day0.
    ledger.observe({zip("old.zip", 1, 99), zip("kept.zip", 20), zip("new.zip", 3, 11), zip("other.zip", 4)}, downloads,
                   "1:2", later);

    EXPECT_EQ(ledger.entries.at("old.zip"), (ZipCleanupEntry{zip("old.zip", 1, 99).identity, day0, true}))
        << "an archive present at switch-on stays excluded when it changes";
    EXPECT_EQ(ledger.entries.at("kept.zip"), (ZipCleanupEntry{zip("kept.zip", 20).identity, day0, false}))
        << "another file under an excluded name is a new download";
    EXPECT_EQ(ledger.entries.at("new.zip"), (ZipCleanupEntry{zip("new.zip", 3, 11).identity, later, false}))
        << "a growing archive waits again";
    EXPECT_EQ(ledger.entries.at("other.zip").firstSeen, later);

    ledger.events.push_back(ZipCleanupEvent{newUuid(), "x.zip", "/x.zip", day0});
    // Entries follow what is in the folder, but events are a history: the one for x.zip stays
    // although no such file is passed in.
    ledger.observe({zip("other.zip", 4)}, downloads, "1:2", later);
    EXPECT_EQ(ledger.entries.size(), 1u) << "vanished archives are forgotten";
    EXPECT_EQ(ledger.events.size(), 1u);

    // The root id no longer matches the recorded one, so the ledger is rebuilt as a new baseline
    // for the same rule. other.zip, which was waiting its turn until now, becomes excluded, and
    // the past events go.
    ledger.observe({zip("other.zip", 4), zip("b.zip", 5)}, downloads, "9:9", later);
    EXPECT_EQ(ledger.rootID, "9:9");
    EXPECT_EQ(ledger.ruleID, rule);
    EXPECT_TRUE(ledger.entries.at("other.zip").excluded && ledger.entries.at("b.zip").excluded)
        << "another folder starts over with everything present excluded";
    EXPECT_TRUE(ledger.events.empty());
}

TEST(ZipCleanupLedger, AnArchiveIsDueADayAfterItAppearedAndAMinuteAfterItsLastWrite) {
    const ZipCleanupRule rule{newUuid(), newUuid(), day0};
    // The ledger starts empty and not from a baseline, so observe records a.zip as a new arrival
    // that can become due, not as an excluded one.
    ZipCleanupLedger ledger{rule.id, "1:2", {}, {}};
    const FileRecord waiting = zip("a.zip", 1, 10, day0);
    ledger.observe({waiting}, downloads, "1:2", day0);

    struct Case {
        const char* what;
        FileRecord file;
        ZipCleanupRule rule;
        Instant now;
        bool due;
    };
    const Instant dayLater = day0 + 86'400;
    // a.zip was first seen at day0, so it is due at 86,400 s and not yet at 86,399 s. A file of 11
    // bytes no longer matches the recorded 10. A rule dated dayLater + 1 puts the current time one
    // second before the switch-on.
    const std::vector<Case> cases = {
        {"exactly a day", waiting, rule, dayLater, true},
        {"a second short", waiting, rule, dayLater - 1, false},
        {"changed since recorded", zip("a.zip", 1, 11, day0), rule, dayLater, false},
        {"written 59 s ago", zip("a.zip", 1, 10, dayLater - 59), rule, dayLater, false},
        {"clock before the switch-on", waiting, ZipCleanupRule{rule.id, rule.folderGrantID, dayLater + 1}, dayLater,
         false},
        {"another rule", waiting, ZipCleanupRule{newUuid(), rule.folderGrantID, day0}, dayLater, false},
        {"not recorded", zip("b.zip", 2, 10, day0), rule, dayLater, false},
        {"in a subfolder", FileRecord{downloads / "sub/a.zip", downloads, waiting.identity, {}, {}}, rule, dayLater,
         false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ledger.due(c.file, c.rule, downloads, c.now), c.due) << c.what;
    }
    // Modified in the future: only due once that moment is a minute past.
    ZipCleanupLedger future{rule.id, "1:2", {}, {}};
    // Seen at day0, the archive has waited its day at dayLater, but its last write lies 100 s
    // after that. The minute of quiet therefore ends at dayLater + 160, which makes 159 the last
    // second it is held back.
    const FileRecord ahead = zip("f.zip", 3, 10, dayLater + 100);
    future.observe({ahead}, downloads, "1:2", day0);
    EXPECT_FALSE(future.due(ahead, rule, downloads, dayLater + 159));
    EXPECT_TRUE(future.due(ahead, rule, downloads, dayLater + 160));
}

namespace {

// Runs the processor on real files while standing in for its two outside effects, saving the
// ledger and trashing a file, so that tests can see their number and order.
class ZipCleanupProcessorTest : public ::testing::Test {
protected:
    TempDir dir;
    FilePath folder = dir / "Downloads";
    ZipCleanupRule rule{newUuid(), newUuid(), day0};
    // Holds a copy of the ledger per save, so each one shows the state at that moment even though
    // the run goes on changing the original.
    std::vector<ZipCleanupLedger> persisted;
    std::vector<QString> trashed;

    // The modification time is set before the record is taken. The other way round, the record
    // would not match the file on disk and the processor would treat the archive as changed.
    FileRecord download(const QString& name) {
        writeFile(folder / name, name.toUtf8());
        setModificationTime(folder / name, (day0 - 3600).unixSeconds());
        return Metadata::record(folder / name, folder);
    }

    QStringList run(const std::vector<FileRecord>& files, Instant now, ZipCleanupLedger& ledger,
                    const std::function<void(const FileRecord&)>& trash = {}) {
        return ZipCleanupProcessor::run(
            files, folder, "1:2", rule, now, ledger, [&](const ZipCleanupLedger& l) { persisted.push_back(l); },
            [&](const FileRecord& file) {
                // The test's own action comes first: if it throws, the name is not noted and the
                // file stays on disk, like a refused move.
                if (trash) trash(file);
                trashed.push_back(file.filename());
                std::filesystem::remove(file.url.nativeBytes());
            });
    }
};

} // namespace

TEST_F(ZipCleanupProcessorTest, DueArchivesGoOneByOneAndEachFailureStaysWithItsReason) {
    const std::vector<FileRecord> files = {download("a.zip"), download("b.zip"), download("c.zip"), download("d.zip")};
    ZipCleanupLedger ledger{rule.id, "1:2", {}, {}};
    EXPECT_TRUE(run(files, day0, ledger).isEmpty());
    ASSERT_EQ(persisted.size(), 1u) << "nothing due yet: recorded and persisted once";

    // b.zip is rewritten after the scan, c.zip is refused by the trash action.
    writeFile(folder / "b.zip", "rewritten");
    const QStringList issues = run(files, day0 + 86'400, ledger, [](const FileRecord& file) {
        if (file.filename() == "c.zip") throw KivoError("refused");
    });
    EXPECT_EQ(issues, QStringList({"b.zip: ZIP đã thay đổi; giữ nguyên tệp.", "c.zip: refused"}));
    EXPECT_EQ(trashed, std::vector<QString>({"a.zip", "d.zip"}));
    EXPECT_TRUE(exists(folder / "b.zip") && exists(folder / "c.zip"));
    // One save comes from the first run, one from recording in the second, and two from moving
    // a.zip and d.zip. Index 2 is thus the save right after a.zip, with a single event.
    EXPECT_EQ(persisted.size(), 4u) << "once after recording, once after each move";
    EXPECT_EQ(persisted[2].events.size(), 1u);
    ASSERT_EQ(ledger.events.size(), 2u);
    EXPECT_EQ(ledger.events[1].filename, "d.zip");
    EXPECT_EQ(ledger.events[1].sourcePath, (folder / "d.zip").path());
    EXPECT_EQ(ledger.events[1].date, day0 + 86'400);
    // Moved archives lose their entries, while those that failed keep theirs.
    EXPECT_EQ(ledger.entries.size(), 2u);
    EXPECT_TRUE(ledger.entries.contains("b.zip") && ledger.entries.contains("c.zip"));
}

TEST_F(ZipCleanupProcessorTest, ALedgerOfAnotherRuleChangesNothing) {
    // The ledger belongs to a fresh rule id, not the fixture's. The run must throw before it
    // observes or saves, so both the ledger and the list of saves stay as they were.
    ZipCleanupLedger ledger{newUuid(), "1:2", {}, {}};
    const ZipCleanupLedger before = ledger;
    try {
        run({download("a.zip")}, day0, ledger);
        FAIL();
    } catch (const KivoError& error) {
        EXPECT_EQ(error.message(), "Không khớp sổ dọn ZIP. Tắt rồi bật lại quy tắc.");
    }
    EXPECT_EQ(ledger, before);
    EXPECT_TRUE(persisted.empty());
}

TEST_F(ZipCleanupProcessorTest, OnlyTheNewestHundredEventsStayAndAFailedSaveEndsThePass) {
    ZipCleanupLedger ledger{rule.id, "1:2", {}, {}};
    // Events are named 0 to 99. Moving a.zip adds one more, which pushes out the oldest, so the
    // front becomes "1".
    for (int i = 0; i < 100; ++i) {
        ledger.events.push_back(ZipCleanupEvent{newUuid(), QString::number(i), "/x", day0});
    }
    const std::vector<FileRecord> files = {download("a.zip"), download("b.zip")};
    run(files, day0, ledger);
    run({files[0]}, day0 + 86'400, ledger);
    ASSERT_EQ(ledger.events.size(), 100u);
    EXPECT_EQ(ledger.events.front().filename, "1");
    EXPECT_EQ(ledger.events.back().filename, "a.zip");

    int saves = 0;
    const FileRecord again = download("c.zip");
    ZipCleanupLedger fresh{rule.id, "1:2", {}, {}};
    run({again, files[1]}, day0, fresh);
    // Called directly, not through the fixture's helper, to supply a save that fails. The first
    // save follows recording and succeeds; the second follows the move of c.zip and throws. Unlike
    // a refused trash action, this error leaves the run, so b.zip, equally due, is not touched.
    EXPECT_THROW(ZipCleanupProcessor::run(
                     {again, files[1]}, folder, "1:2", rule, day0 + 86'400, fresh,
                     [&](const ZipCleanupLedger&) {
                         if (++saves == 2) throw SystemError(ENOSPC);
                     },
                     [&](const FileRecord& file) { trashed.push_back(file.filename()); }),
                 SystemError);
    EXPECT_EQ(trashed.back(), "c.zip") << "the pass stopped after the first move whose save failed";
}
