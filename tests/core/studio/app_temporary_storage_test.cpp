#include "core/studio/app_temporary_storage.h"

#include "core/base/errors.h"
#include "core/base/sys_calls.h"
#include "core/metadata/metadata.h"
#include "core/persistence/local_store.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

using namespace kivo;
using kivo::testing::TempDir;
using kivo::testing::exists;
using kivo::testing::listFolder;
using kivo::testing::makeFolder;
using kivo::testing::makeSymlink;
using kivo::testing::setModificationTime;
using kivo::testing::writeFile;

namespace {

const Instant now = Instant::fromUnixSeconds(1'800'000'000);
constexpr double week = 604'800;

class AppTemporaryStorageTest : public ::testing::Test {
protected:
    TempDir dir;
    FilePath data = dir / "Kivo";
    AppTemporaryStorage storage{data};

    void SetUp() override { makeFolder(data); }
    void TearDown() override { sys::testing::reset(); }

    // A stage as the staging area writes it: its marker, and optionally its recorded archive.
    FilePath stage(Instant created, bool withArchive = false, std::function<void(PrivateHandoffMarker&)> edit = {}) {
        const Uuid id = newUuid();
        const FilePath folder = data / ("Handoffs/" + uuidText(id));
        makeFolder(folder);
        PrivateHandoffMarker marker{1, "KivoPrivateHandoff", id, "Poster-handoff.zip", created, false, std::nullopt};
        if (withArchive) {
            writeFile(folder / marker.archiveName, "archive");
            setModificationTime(folder / marker.archiveName, created.unixSeconds());
            marker.archiveIdentity = Metadata::identity(folder / marker.archiveName);
        }
        if (edit) edit(marker);
        LocalStore<PrivateHandoffMarker>(folder / AppTemporaryStorage::markerName()).save(marker);
        return folder;
    }

    static bool proposes(const AppTempCleanupPlan& plan, const FilePath& folder) {
        return std::ranges::any_of(plan.candidates, [&](const AppTempCandidate& c) { return c.directory == folder; });
    }

    std::vector<QString> proposed(const AppTempCleanupPlan& plan) {
        std::vector<QString> names;
        for (const AppTempCandidate& candidate : plan.candidates) names.push_back(candidate.directory.name());
        return names;
    }
};

JournalEntry entryFrom(const FilePath& source, OperationStatus status) {
    PlannedOperation operation{newUuid(), newUuid(), source, source.parent().parent() / "out.zip", std::nullopt,
                               OperationType::move, std::nullopt};
    return JournalEntry{operation, now, status, std::nullopt, std::nullopt};
}

} // namespace

TEST_F(AppTemporaryStorageTest, WithoutAStagingFolderOnlyTheDocumentsAreMeasured) {
    writeFile(data / "state.json", "12345");
    writeFile(data / "online-ai.json", "12");
    writeFile(data / "zip-cleanup.json", "not counted");
    const AppTempCleanupPlan plan = storage.inspect(std::nullopt, 0, now);
    EXPECT_EQ(plan.usage, (AppStorageUsage{7, 0, 0, 0, true, {}}));
    EXPECT_TRUE(plan.candidates.empty());
    EXPECT_EQ(plan.created, now);
    EXPECT_FALSE(exists(data / "Handoffs"));

    makeSymlink((data / "state.json").path(), data / "journal.json");
    EXPECT_THROW(storage.inspect(std::nullopt, 0, now), KivoError) << "a linked document ends the inspection";
}

TEST_F(AppTemporaryStorageTest, OnlyUntouchedOldEnoughStagesOfOurOwnAreProposed) {
    const FilePath old = stage(now - week - 1);
    const FilePath recorded = stage(now - week - 10, true);
    const FilePath young = stage(now - week + 1);
    const FilePath rewritten = stage(now - 8 * 86'400, true, [](PrivateHandoffMarker& m) {
        m.archiveIdentity->modified = now - 2 * 86'400; // the recorded archive is two days old
    });
    setModificationTime(rewritten / "Poster-handoff.zip", (now - 2 * 86'400).unixSeconds());
    const FilePath unrecorded = stage(now - week - 1, false);
    writeFile(unrecorded / "Poster-handoff.zip", "archive the marker knows nothing of");
    const FilePath litter = stage(now - week - 1);
    writeFile(litter / ".DS_Store", "x");
    const FilePath stranger = stage(now - week - 1, false, [](PrivateHandoffMarker& m) { m.owner = "Someone"; });
    const FilePath misnamed = stage(now - week - 1, false, [](PrivateHandoffMarker& m) { m.id = newUuid(); });
    const FilePath badArchive = stage(now - week - 1, false, [](PrivateHandoffMarker& m) { m.archiveName = "x.zip"; });
    const FilePath published = stage(now - week - 1, false, [](PrivateHandoffMarker& m) { m.publicationStarted = true; });
    makeFolder(data / "Handoffs/no-marker");
    writeFile(data / "Handoffs/plain file", "x");
    const FilePath broken = data / ("Handoffs/" + uuidText(newUuid()));
    writeFile(broken / ".kivo-handoff.json", "{not json");
    const FilePath crowded = data / ("Handoffs/" + uuidText(newUuid()));
    for (int i = 0; i <= 100; ++i) writeFile(crowded / QString::number(i), "x");

    AppTempCleanupPlan plan = storage.inspect(std::nullopt, week, now);
    std::vector<QString> names = proposed(plan);
    std::ranges::sort(names);
    std::vector<QString> expected{old.name(), recorded.name()};
    std::ranges::sort(expected);
    EXPECT_EQ(names, expected);
    EXPECT_EQ(plan.usage.retainedFolders, 12);
    EXPECT_FALSE(plan.usage.complete);
    QStringList issues = plan.usage.issues;
    issues.sort();
    ASSERT_EQ(issues.size(), 2);
    EXPECT_TRUE(issues[0].startsWith("Private staging retained: ")) << issues[0].toStdString();
    EXPECT_EQ(issues[1], "Unexpected files retained in " + crowded.name() + ".");
    const std::uint64_t markerSize = Metadata::identity(old / ".kivo-handoff.json").size;
    EXPECT_EQ(plan.usage.reclaimableBytes, markerSize + Metadata::identity(recorded / ".kivo-handoff.json").size + 7);

    // A flagged publication is judged once a journal exists: it stays while an unsettled entry
    // refers to its folder.
    plan = storage.inspect(std::vector<JournalEntry>{}, week, now);
    EXPECT_TRUE(proposes(plan, published));
    plan = storage.inspect(std::vector<JournalEntry>{entryFrom(published / "Poster-handoff.zip", OperationStatus::started)},
                           week, now);
    EXPECT_FALSE(proposes(plan, published));
    plan = storage.inspect(std::vector<JournalEntry>{entryFrom(old / "Poster-handoff.zip", OperationStatus::completed)},
                           week, now);
    EXPECT_TRUE(proposes(plan, old));
}

TEST_F(AppTemporaryStorageTest, AThousandEntriesAreInspectedOneMoreIsRefused) {
    for (int i = 0; i < 1000; ++i) writeFile(data / ("Handoffs/f" + QString::number(i)), "");
    EXPECT_EQ(storage.inspect(std::nullopt, 0, now).usage.retainedFolders, 1000);
    writeFile(data / "Handoffs/one more", "");
    try {
        storage.inspect(std::nullopt, 0, now);
        FAIL();
    } catch (const KivoError& error) {
        EXPECT_EQ(error.message(), "Too many private staging entries to inspect safely. Open Kivo data to inspect; no "
                                   "cleanup performed.");
    }
}

TEST_F(AppTemporaryStorageTest, MarkersAreReadOnlyWithinTheirLimit) {
    const FilePath folder = stage(now);
    writeFile(folder / ".kivo-handoff.json", QByteArray(4097, ' '));
    try {
        AppTemporaryStorage::readMarker(folder / ".kivo-handoff.json");
        FAIL();
    } catch (const KivoError& error) {
        EXPECT_EQ(error.message(), "Private marker exceeds its size limit.");
    }
    EXPECT_TRUE(storage.inspect(std::nullopt, 0, now).usage.complete) << "an oversized marker is kept silently";
}

TEST_F(AppTemporaryStorageTest, CleaningAcceptsAFreshReviewAndOnlyUnchangedStages) {
    const FilePath a = stage(now - 10, true);
    const FilePath b = stage(now - 10);
    const AppTempCleanupPlan plan = storage.inspect(std::nullopt, 0, now);
    ASSERT_EQ(plan.candidates.size(), 2u);

    for (const Instant when : {now + 900, now - 1}) {
        try {
            storage.clean(plan, std::nullopt, when);
            FAIL();
        } catch (const KivoError& error) {
            EXPECT_EQ(error.message(), "Cleanup review expired. Refresh storage first.");
        }
    }
    EXPECT_TRUE(exists(a) && exists(b));

    writeFile(b / "Poster-handoff.zip", "appeared after the review");
    const QStringList lines = storage.clean(plan, std::nullopt, now + 899);
    QStringList expected;
    for (const AppTempCandidate& candidate : plan.candidates) {
        expected << (candidate.directory == a ? "Removed private temporary handoff: " + a.name()
                                              : QString("Changed or recovery-protected temporary item retained."));
    }
    EXPECT_EQ(lines, expected);
    EXPECT_FALSE(exists(a));
    EXPECT_TRUE(exists(b / "Poster-handoff.zip"));
}

TEST_F(AppTemporaryStorageTest, AFailedUnlinkKeepsTheMarker) {
    const FilePath a = stage(now - 10, true);
    const AppTempCleanupPlan plan = storage.inspect(std::nullopt, 0, now);
    sys::testing::failNth(sys::Call::unlink, 2, EIO);
    const QStringList lines = storage.clean(plan, std::nullopt, now);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith("Temporary item retained or partially cleaned: "));
    EXPECT_EQ(listFolder(a), QStringList({".kivo-handoff.json"}));
}
