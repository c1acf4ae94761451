/*
 * Exercises the private staging folders under "Handoffs" on a real temporary directory. A stage is
 * created with a marker, its archive is recorded in that marker, and then it is flagged as
 * publishing; each step relies on the one before. Separately, inspect sorts the entries into
 * candidates and retained ones, and clean removes the candidates of such a plan if they are
 * unchanged, while discard takes a single stage at once. Journal entries protect a stage whose
 * handoff is unsettled. The time is passed into the calls that need it, so expiry and age can be
 * tested to the second.
 */
#include "core/studio/app_temporary_storage.h"

#include "core/base/errors.h"
#include "core/base/sys_calls.h"
#include "core/metadata/metadata.h"
#include "core/persistence/local_store.h"
#include "support/special_files.h"
#include "support/temp_dir.h"
#include "support/thrown_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

using namespace kivo;
using kivo::testing::exists;
using kivo::testing::listFolder;
using kivo::testing::makeFolder;
using kivo::testing::makeSymlink;
using kivo::testing::setModificationTime;
using kivo::testing::TempDir;
using kivo::testing::writeFile;

namespace {

// Stands in for the clock. Ages are written as offsets from it, while a file whose modification
// time is not set explicitly still carries the machine's own time.
const Instant now = Instant::fromUnixSeconds(1'800'000'000);
// Seven days in seconds, 7 * 86,400, the unit in which instants are shifted here.
constexpr double week = 604'800;

class AppTemporaryStorageTest : public ::testing::Test {
public:
    // The order of these three members matters: data is built from dir and storage from data, and
    // members are initialised in the order of declaration.
    TempDir dir;
    FilePath data = dir / "Kivo";
    AppTemporaryStorage storage{data};

    void SetUp() override { makeFolder(data); }
    // Clears any injected system call failure, also after a test that stopped early, so that it
    // cannot hit the next one.
    void TearDown() override { sys::testing::reset(); }

    // A stage as the staging area writes it: its marker, and optionally its recorded archive.
    FilePath stage(Instant created, bool withArchive = false, std::function<void(PrivateHandoffMarker&)> edit = {}) {
        // One id serves as folder name and as marker id. The two have to agree, or the folder is
        // not accepted as a stage.
        const Uuid id = newUuid();
        const FilePath folder = data / ("Handoffs/" + uuidText(id));
        makeFolder(folder);
        PrivateHandoffMarker marker{1, "KivoPrivateHandoff", id, "Poster-handoff.zip", created, false, std::nullopt};
        if (withArchive) {
            writeFile(folder / marker.archiveName, "archive");
            // The modification time is set before the identity is taken. In the other order the
            // recorded identity would no longer fit the file, and the stage would count as
            // changed.
            setModificationTime(folder / marker.archiveName, created.unixSeconds());
            marker.archiveIdentity = Metadata::identity(folder / marker.archiveName);
        }
        // Runs after the marker is complete and before it is saved, so a test can spoil any field,
        // the recorded identity included.
        if (edit) edit(marker);
        LocalStore<PrivateHandoffMarker>(folder / AppTemporaryStorage::markerName(),
                                         AppTemporaryStorage::maximumMarkerBytes)
            .save(marker);
        return folder;
    }

    // Compares the whole path, so a folder of the same name elsewhere does not count.
    static bool proposes(const AppTempCleanupPlan& plan, const FilePath& folder) {
        return std::ranges::any_of(plan.candidates, [&](const AppTempCandidate& c) { return c.directory == folder; });
    }

    std::vector<QString> proposed(const AppTempCleanupPlan& plan) {
        std::vector<QString> names;
        for (const AppTempCandidate& candidate : plan.candidates) names.push_back(candidate.directory.name());
        return names;
    }
};

// Returns the text of the error, or an empty string when the call went through. Tests that only
// need some refusal check that the result is not empty.
QString thrown(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& error) {
        return errorText(error);
    }
    return {};
}

// Describes a move out of a stage. For an archive in "Handoffs/<id>" the destination is
// "Handoffs/out.zip", which is not created on disk; the tests vary just the source and the status.
JournalEntry entryFrom(const FilePath& source, OperationStatus status) {
    PlannedOperation operation{newUuid(),    newUuid(),           source,      source.parent().parent() / "out.zip",
                               std::nullopt, OperationType::move, std::nullopt};
    return JournalEntry{operation, now, status, std::nullopt, std::nullopt};
}

} // namespace

TEST_F(AppTemporaryStorageTest, WithoutAStagingFolderOnlyTheDocumentsAreMeasured) {
    writeFile(data / "state.json", "12345");
    writeFile(data / "online-ai.json", "12");
    writeFile(data / "zip-cleanup.json", "not counted");
    const AppTempCleanupPlan plan = storage.inspect(std::nullopt, 0, now);
    // The 7 bytes are 5 of state.json plus 2 of online-ai.json; zip-cleanup.json is left out of
    // the sum.
    EXPECT_EQ(plan.usage, (AppStorageUsage{7, 0, 0, 0, true, {}}));
    EXPECT_TRUE(plan.candidates.empty());
    EXPECT_EQ(plan.created, now);
    // Inspecting reads only: it must not create the staging folder it looks for.
    EXPECT_FALSE(exists(data / "Handoffs"));

    // The link leads to a perfectly readable document, so the refusal is about the link itself and
    // not about its target.
    makeSymlink((data / "state.json").path(), data / "journal.json");
    EXPECT_THROW(storage.inspect(std::nullopt, 0, now), KivoError) << "a linked document ends the inspection";
}

namespace {

// What an inspection concluded of one entry of "Handoffs".
enum class Outcome { proposed, notYetDue, retained };
using Reason = AppTempRetained::Reason;

// The temporary file a cut-short save of the marker left beside it.
QString markerLeftover() {
    return "..kivo-handoff.json.tmp-" + uuidText(newUuid());
}

} // namespace

// Builds one entry per row side by side in "Handoffs" and inspects them together. That tests the
// single verdicts and also the totals, and shows that a bad entry does not stop the others from
// being judged.
TEST_F(AppTemporaryStorageTest, EveryEntryIsProposedKeptForItsReasonOrLeftUntilItIsDue) {
    struct Case {
        const char* name;
        std::function<FilePath(AppTemporaryStorageTest&)> make;
        Outcome outcome;
        // Compared just for retained rows, so the other rows leave it at its default.
        Reason reason = Reason::foreignFiles;
        // False for an entry whose size is not worked out; its byte count must then be absent
        // rather than zero.
        bool measured = true;
    };
    // The first and third rows sit one second either side of the limit: a stage of week + 1
    // seconds is due, one of week - 1 seconds is not.
    const Case cases[] = {
        {"marker only, a week old", [](auto& t) { return t.stage(now - week - 1); }, Outcome::proposed},
        {"recorded archive", [](auto& t) { return t.stage(now - week - 10, true); }, Outcome::proposed},
        {"marker only, not yet a week old", [](auto& t) { return t.stage(now - week + 1); }, Outcome::notYetDue},
        {"an eight-day stage whose recorded archive is two days old",
         [](auto& t) {
             // The recorded time and the file's own time are both moved to two days ago. If only
             // one moved, the archive would count as changed and the row would no longer test age.
             // As it stands, the younger archive holds back a stage that is itself past the limit.
             const FilePath folder = t.stage(now - 8 * 86'400, true, [](PrivateHandoffMarker& m) {
                 m.archiveIdentity->modified = now - 2 * 86'400;
             });
             setModificationTime(folder / "Poster-handoff.zip", (now - 2 * 86'400).unixSeconds());
             return folder;
         },
         Outcome::notYetDue},
        {"archive the archiver left unrecorded",
         [](auto& t) {
             // The marker names the archive but holds no identity for it, as when the archiver
             // stopped before the recording step. Such a file still belongs to the stage.
             const FilePath folder = t.stage(now - week - 1);
             writeFile(folder / "Poster-handoff.zip", "part of an archive");
             setModificationTime(folder / "Poster-handoff.zip", (now - week - 1).unixSeconds());
             return folder;
         },
         Outcome::proposed},
        {"publication flagged without a journal",
         [](auto& t) {
             // The flag alone protects nothing. It takes an unsettled journal entry to keep the
             // stage, and this inspection gets no journal.
             return t.stage(now - week - 1, true, [](PrivateHandoffMarker& m) { m.publicationStarted = true; });
         },
         Outcome::proposed},
        {"a cut-short save of the marker beside it",
         [](auto& t) {
             const FilePath folder = t.stage(now - week - 1, true);
             // The leftover carries the marker's own name in its temporary form, so it counts as
             // part of the stage. The same pattern around "state.json" further down counts as
             // foreign.
             writeFile(folder / markerLeftover());
             return folder;
         },
         Outcome::proposed},
        {"only the first save of the marker, cut short",
         [](auto& t) {
             const FilePath folder = t.data / ("Handoffs/" + uuidText(newUuid()));
             writeFile(folder / markerLeftover());
             // Set after the file is written, because adding an entry to a folder updates the
             // folder's modification time. With no marker to give a creation time, the row has to
             // age the folder itself.
             setModificationTime(folder, (now - week - 1).unixSeconds());
             return folder;
         },
         Outcome::proposed},
        {"an empty stage folder",
         [](auto& t) {
             const FilePath folder = t.data / ("Handoffs/" + uuidText(newUuid()));
             makeFolder(folder);
             // A new folder carries the machine's time, so its age has to be set by hand.
             setModificationTime(folder, (now - week - 1).unixSeconds());
             return folder;
         },
         Outcome::proposed},
        {"archive rewritten after it was recorded",
         [](auto& t) {
             const FilePath folder = t.stage(now - week - 1, true);
             // The new content has 15 bytes where the recorded one had 7, so the identity in the
             // marker no longer fits.
             writeFile(folder / "Poster-handoff.zip", "another archive");
             return folder;
         },
         Outcome::retained, Reason::changedArchive},
        {"a file browser's litter",
         [](auto& t) {
             const FilePath folder = t.stage(now - week - 1);
             writeFile(folder / ".DS_Store", "x");
             return folder;
         },
         Outcome::retained},
        {"another document's temporary file",
         [](auto& t) {
             const FilePath folder = t.stage(now - week - 1);
             // A well-formed temporary name, but of another document, so nothing ties it to this
             // stage.
             writeFile(folder / (".state.json.tmp-" + uuidText(newUuid())));
             return folder;
         },
         Outcome::retained},
        {"a folder without a marker holding a file",
         [](auto& t) {
             const FilePath folder = t.data / ("Handoffs/" + uuidText(newUuid()));
             writeFile(folder / "notes.txt", "mine");
             return folder;
         },
         Outcome::retained},
        {"another owner's marker",
         [](auto& t) { return t.stage(now - week - 1, false, [](PrivateHandoffMarker& m) { m.owner = "Someone"; }); },
         Outcome::retained},
        {"a marker of another folder",
         [](auto& t) { return t.stage(now - week - 1, false, [](PrivateHandoffMarker& m) { m.id = newUuid(); }); },
         Outcome::retained},
        {"a marker naming no handoff archive",
         [](auto& t) {
             // "x.zip" lacks the "-handoff.zip" ending that the archive names accepted here share.
             return t.stage(now - week - 1, false, [](PrivateHandoffMarker& m) { m.archiveName = "x.zip"; });
         },
         Outcome::retained},
        {"a folder not named as a stage",
         [](auto& t) {
             // The name is not a UUID, so the folder is kept even though it is empty, unlike the
             // empty stage folder above.
             makeFolder(t.data / "Handoffs/no-marker");
             return t.data / "Handoffs/no-marker";
         },
         Outcome::retained},
        {"a plain file",
         [](auto& t) {
             // Kept under a reason of its own, and its 5 bytes are still reported.
             writeFile(t.data / "Handoffs/plain file", "12345");
             return t.data / "Handoffs/plain file";
         },
         Outcome::retained, Reason::notAStage},
        {"a marker that is not JSON",
         [](auto& t) {
             const FilePath folder = t.data / ("Handoffs/" + uuidText(newUuid()));
             writeFile(folder / ".kivo-handoff.json", "{not json");
             return folder;
         },
         Outcome::retained, Reason::unreadable},
        {"more than a hundred entries",
         [](auto& t) {
             const FilePath folder = t.data / ("Handoffs/" + uuidText(newUuid()));
             // The loop runs from 0 to 100 inclusive and so makes 101 files, one more than the
             // limit. This row has to stay last, since the issue check below finds the folder
             // through made.back().
             for (int i = 0; i <= 100; ++i) writeFile(folder / QString::number(i), "x");
             return folder;
         },
         Outcome::retained, Reason::foreignFiles, false},
    };
    // Runs parallel to cases: made[i] is the entry of cases[i]. The checks at the end use the
    // fixed places 4 and 7, so a row inserted before those shifts them.
    std::vector<FilePath> made;
    for (const Case& test : cases) made.push_back(test.make(*this));

    const AppTempCleanupPlan plan = storage.inspect(std::nullopt, week, now);
    std::uint64_t reclaimable = 0;
    std::int64_t kept = 0;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& test = cases[i];
        SCOPED_TRACE(test.name);
        const auto candidate = std::ranges::find(plan.candidates, made[i], &AppTempCandidate::directory);
        const auto retained = std::ranges::find(plan.retained, made[i], &AppTempRetained::entry);
        // An entry that is not yet due appears in neither list, which these two checks together
        // establish.
        EXPECT_EQ(candidate != plan.candidates.end(), test.outcome == Outcome::proposed);
        EXPECT_EQ(retained != plan.retained.end(), test.outcome == Outcome::retained);
        // The count of retained folders covers the entries not yet due as well, and also the plain
        // file.
        kept += test.outcome == Outcome::proposed ? 0 : 1;
        // Whatever is listed has its size: every entry of the folder, or the file itself.
        std::uint64_t bytes = 0;
        // The expected size is added up from the disk, independently of the plan, and includes the
        // marker and any leftover beside it.
        if (std::filesystem::is_directory(made[i].nativeBytes())) {
            for (const QString& name : listFolder(made[i])) bytes += Metadata::identity(made[i] / name).size;
        } else {
            bytes = Metadata::identity(made[i]).size;
        }
        if (candidate != plan.candidates.end()) {
            // The files listed for a candidate must add up to the whole folder, so nothing in it
            // goes unmentioned in the review.
            std::uint64_t listed = 0;
            for (const FileRecord& file : candidate->files) listed += file.identity.size;
            EXPECT_EQ(listed, bytes);
            reclaimable += listed;
        }
        if (retained != plan.retained.end()) {
            EXPECT_EQ(retained->reason, test.reason);
            EXPECT_EQ(retained->bytes, test.measured ? std::optional(bytes) : std::nullopt);
        }
    }
    EXPECT_EQ(plan.usage.reclaimableBytes, reclaimable);
    EXPECT_EQ(plan.usage.retainedFolders, kept);
    EXPECT_FALSE(plan.usage.complete);
    QStringList issues = plan.usage.issues;
    // The order in which a directory lists its entries is not fixed. Sorting puts "Private..."
    // before "Unexpected...".
    issues.sort();
    // Most retained rows are kept without a message; two of the entries add an issue line.
    ASSERT_EQ(issues.size(), 2);
    EXPECT_TRUE(issues[0].startsWith("Private staging retained: ")) << issues[0].toStdString();
    EXPECT_EQ(issues[1], "Unexpected files retained in " + made.back().name() + ".");

    // The candidate of the archive an archiver left: named by its marker, titled by nothing else.
    const auto unrecorded = std::ranges::find(plan.candidates, made[4], &AppTempCandidate::directory);
    ASSERT_NE(unrecorded, plan.candidates.end());
    EXPECT_EQ(unrecorded->archiveName, "Poster-handoff.zip");
    // Row 7 never got a complete marker, so there is no archive name to show.
    EXPECT_EQ(std::ranges::find(plan.candidates, made[7], &AppTempCandidate::directory)->archiveName, "");
}

TEST_F(AppTemporaryStorageTest, AStageAnUnsettledHandoffStillNeedsIsKeptForReconciliation) {
    // The journal below refers to the stage by the path of the archive inside it, which is why the
    // source is built from this folder.
    const FilePath published =
        stage(now - week - 1, true, [](PrivateHandoffMarker& m) { m.publicationStarted = true; });
    const FilePath source = published / "Poster-handoff.zip";
    for (const OperationStatus status : {OperationStatus::planned, OperationStatus::started}) {
        // The minimum age is 0 here, so the journal entry alone can be what keeps the stage.
        const AppTempCleanupPlan plan = storage.inspect(std::vector<JournalEntry>{entryFrom(source, status)}, 0, now);
        EXPECT_FALSE(proposes(plan, published));
        ASSERT_EQ(plan.retained.size(), 1u);
        EXPECT_EQ(plan.retained[0].reason, AppTempRetained::Reason::awaitingReconciliation);
        EXPECT_EQ(plan.retained[0].archiveName, "Poster-handoff.zip");
        EXPECT_TRUE(plan.usage.complete) << "nothing went unmeasured";
        // Discarding applies the same protection and answers false instead of throwing.
        EXPECT_FALSE(storage.discard(published, std::vector<JournalEntry>{entryFrom(source, status)}, now));
    }
    // Both outcomes settle the handoff, a failure as much as a success, and the stage can go
    // again.
    for (const OperationStatus status : {OperationStatus::completed, OperationStatus::failed}) {
        EXPECT_TRUE(
            proposes(storage.inspect(std::vector<JournalEntry>{entryFrom(source, status)}, week, now), published));
    }
    EXPECT_TRUE(storage.discard(published, std::vector<JournalEntry>{entryFrom(source, OperationStatus::failed)}, now));
    EXPECT_FALSE(exists(published));
}

TEST_F(AppTemporaryStorageTest, DiscardingTakesOnlyAStageAReviewedCleanupWouldTake) {
    // Created at this very moment, which an inspection with a week's minimum age would leave
    // alone. Discarding has no age limit.
    const FilePath young = stage(now, true);
    writeFile(young / markerLeftover());
    EXPECT_TRUE(storage.discard(young, std::nullopt, now)) << "whatever its age";
    EXPECT_FALSE(exists(young));

    const FilePath litter = stage(now);
    writeFile(litter / ".DS_Store", "x");
    EXPECT_FALSE(storage.discard(litter, std::nullopt, now));
    // The refusal comes before anything is deleted: the marker is still there beside the foreign
    // file.
    EXPECT_EQ(listFolder(litter), QStringList({".DS_Store", ".kivo-handoff.json"}));

    const FilePath outside = dir / uuidText(newUuid());
    makeFolder(outside);
    // A folder outside "Handoffs" is an error, while a real stage that must be kept gives false.
    // The UUID name shows that the place decides and not the name.
    EXPECT_EQ(thrown([&] { storage.discard(outside, std::nullopt, now); }), "Not a private staging directory.");
    EXPECT_TRUE(exists(outside));
}

TEST_F(AppTemporaryStorageTest, AThousandEntriesAreInspectedOneMoreIsRefused) {
    for (int i = 0; i < 1000; ++i) writeFile(data / ("Handoffs/f" + QString::number(i)), "");
    // The thousand files are no stages, yet they count toward the limit and are reported as
    // retained.
    EXPECT_EQ(storage.inspect(std::nullopt, 0, now).usage.retainedFolders, 1000);
    writeFile(data / "Handoffs/one more", "");
    try {
        // One entry more ends the whole inspection with an error, so no plan covering just a part
        // of the folder comes back.
        storage.inspect(std::nullopt, 0, now);
        FAIL();
    } catch (const KivoError& error) {
        EXPECT_EQ(error.message(), "Too many private staging entries to inspect safely. Open Kivo data to inspect; no "
                                   "cleanup performed.");
    }
}

TEST_F(AppTemporaryStorageTest, MarkersAreReadOnlyWithinTheirLimit) {
    const FilePath folder = stage(now);
    // The limit is on the file's size, so the content does not matter; spaces would fail as JSON
    // too, but the message shows that the size was checked first.
    writeFile(folder / ".kivo-handoff.json", QByteArray(4097, ' '));
    try {
        AppTemporaryStorage::readMarker(folder / ".kivo-handoff.json");
        FAIL();
    } catch (const KivoError& error) {
        EXPECT_EQ(error.message(), "Private marker exceeds its size limit.");
    }
    EXPECT_TRUE(storage.inspect(std::nullopt, 0, now).usage.complete) << "an oversized marker is kept silently";
}

// Whatever takes a marker's place is refused unread, by the checks of the path and the identity that come
// before any read, and the stage it is in is no stage of ours.
TEST_F(AppTemporaryStorageTest, AMarkerThatIsNoFileIsRefusedWithoutWaitingOnIt) {
    using kivo::testing::SpecialItem;
    for (const SpecialItem item : kivo::testing::specialItems()) {
        SCOPED_TRACE(kivo::testing::describe(item));
        const FilePath folder = stage(now);
        const FilePath marker = folder / ".kivo-handoff.json";
        // The genuine marker has to go first to free its path for the special item.
        std::remove(marker.nativeBytes().c_str());
        kivo::testing::makeSpecialItem(item, marker, kivo::testing::sparseSize);
        // Set by withoutWaitingOn through a reference, and shared by both calls of a round.
        // thrownText turns the error into text, so the refusal comes back as a value.
        bool waited = false;
        const QString text = kivo::testing::withoutWaitingOn(
            marker, [&] { return kivo::testing::thrownText([&] { AppTemporaryStorage::readMarker(marker); }); },
            waited);
        EXPECT_FALSE(waited);
        // The order of the checks shows in the messages. A link is refused by its path, whatever
        // it leads to. The sparse file is a regular file and gets as far as the size limit, and
        // the remaining items fail for their kind.
        if (item == SpecialItem::linkToDevice) {
            EXPECT_EQ(text, "Symbolic links are outside Kivo's safe operation scope: " + marker.path());
        } else if (item == SpecialItem::sparse) {
            EXPECT_EQ(text, "Private marker exceeds its size limit.");
        } else {
            EXPECT_EQ(text, "Source is missing, symbolic, or not a regular file: .kivo-handoff.json");
        }
        const AppTempCleanupPlan plan = kivo::testing::withoutWaitingOn(
            marker, [&] { return storage.inspect(std::nullopt, 0, now); }, waited);
        EXPECT_FALSE(waited);
        EXPECT_FALSE(proposes(plan, folder));
        // Clears the stage away so that the next round's inspection meets just its own.
        std::filesystem::remove_all(folder.nativeBytes());
    }
}

TEST_F(AppTemporaryStorageTest, CleaningAcceptsAFreshReviewAndOnlyUnchangedStages) {
    const FilePath a = stage(now - 10, true);
    const FilePath b = stage(now - 10);
    const AppTempCleanupPlan plan = storage.inspect(std::nullopt, 0, now);
    ASSERT_EQ(plan.candidates.size(), 2u);

    // A review is good for less than 900 seconds: now + 899 is accepted below, now + 900 is too
    // late. A time before the review is refused too, which covers a clock that was set back.
    for (const Instant when : {now + 900, now - 1}) {
        try {
            storage.clean(plan, std::nullopt, when);
            FAIL();
        } catch (const KivoError& error) {
            EXPECT_EQ(error.message(), "Cleanup review expired. Refresh storage first.");
        }
    }
    EXPECT_TRUE(exists(a) && exists(b));

    // At the review b held just its marker, so the new file makes it differ from the plan although
    // its name is the one the marker gives.
    writeFile(b / "Poster-handoff.zip", "appeared after the review");
    const QStringList lines = storage.clean(plan, std::nullopt, now + 899);
    QStringList expected;
    // The result lines follow the order of the plan, and that order is not known beforehand
    // because the folder names are random, so the expected list is derived from the plan.
    for (const AppTempCandidate& candidate : plan.candidates) {
        expected << (candidate.directory == a ? "Removed private temporary handoff: " + a.name()
                                              : "Changed or recovery-protected temporary item retained: " + b.name());
    }
    EXPECT_EQ(lines, expected);
    EXPECT_FALSE(exists(a));
    EXPECT_TRUE(exists(b / "Poster-handoff.zip"));
}

TEST_F(AppTemporaryStorageTest, AFailedUnlinkKeepsTheMarker) {
    const FilePath a = stage(now - 10, true);
    const AppTempCleanupPlan plan = storage.inspect(std::nullopt, 0, now);
    // The first unlink takes the archive and the second, on the marker, fails. The marker is
    // therefore removed last, and a cleanup that breaks off leaves a folder that can still be
    // recognised.
    sys::testing::failNth(sys::Call::unlink, 2, EIO);
    const QStringList lines = storage.clean(plan, std::nullopt, now);
    ASSERT_EQ(lines.size(), 1);
    // Only the start of the line is compared; the system's own error text follows it.
    EXPECT_TRUE(lines[0].startsWith("Temporary item retained or partially cleaned: " + a.name() + ": "))
        << lines[0].toStdString();
    EXPECT_EQ(listFolder(a), QStringList({".kivo-handoff.json"}));
}

TEST_F(AppTemporaryStorageTest, AStageIsOnlyCreatedForAnArchiveNameOfOurOwn) {
    // Covers a path separator inside the name, the parent folder, a missing ending, an empty name,
    // and a valid ending followed by a slash.
    for (const QString name : {"a/b-handoff.zip", "..", "x.zip", "", "-handoff.zip/"}) {
        EXPECT_EQ(thrown([&] { storage.createStage(name, now); }), "Invalid private archive name.")
            << name.toStdString();
    }
    // The name is checked before anything is created, so not even the staging folder appears.
    EXPECT_FALSE(exists(data / "Handoffs"));

    // The link leads to a real, writable directory. If it were followed, a new stage would turn up
    // beside "Kivo", and the listing below would show it.
    makeSymlink(dir.path().path(), data / "Handoffs");
    EXPECT_FALSE(thrown([&] { storage.createStage("Poster-handoff.zip", now); }).isEmpty());
    EXPECT_EQ(listFolder(dir.path()), QStringList({"Kivo"})) << "nothing was created through the link";
}

TEST_F(AppTemporaryStorageTest, ANewStageIsOwnerOnlyAndItsMarkerRecordsNoArchive) {
    // The name has letters outside ASCII, so reading it back further down also tests that the
    // marker keeps them intact.
    const FilePath stage = storage.createStage("Dự án Tết-handoff.zip", now);
    EXPECT_EQ(stage.parent(), data / "Handoffs");
    // Folder names are UUIDs in capitals, the same form that uuidText gives for the marker's id
    // below.
    EXPECT_EQ(stage.name(), stage.name().toUpper());
    ASSERT_TRUE(parseUuid(stage.name()));
    for (const FilePath& folder : {data / "Handoffs", stage}) {
        struct stat info {};
        ASSERT_EQ(::stat(folder.nativeBytes().c_str(), &info), 0);
        // The mask also takes in the setuid, setgid and sticky bits, so the mode has to be exactly
        // 0700 on the staging folder as well as on the stage.
        EXPECT_EQ(info.st_mode & 07777, 0700u) << folder.path().toStdString();
    }
    EXPECT_EQ(listFolder(stage), QStringList({".kivo-handoff.json"}));
    const QByteArray text = kivo::testing::readFile(stage / ".kivo-handoff.json");
    // An unrecorded archive leaves the key out of the JSON altogether instead of writing a null.
    EXPECT_FALSE(text.contains("archiveIdentity")) << text.toStdString();
    const PrivateHandoffMarker marker = AppTemporaryStorage::readMarker(stage / ".kivo-handoff.json");
    EXPECT_EQ(marker.schemaVersion, 1);
    EXPECT_EQ(marker.owner, "KivoPrivateHandoff");
    EXPECT_EQ(uuidText(marker.id), stage.name());
    EXPECT_EQ(marker.archiveName, "Dự án Tết-handoff.zip");
    EXPECT_EQ(marker.created, now);
    EXPECT_FALSE(marker.publicationStarted);

    // Same archive name and same time, yet a second folder: the stage's identity comes from its
    // new id alone.
    EXPECT_NE(storage.createStage("Dự án Tết-handoff.zip", now), stage) << "every attempt has its own stage";
}

TEST_F(AppTemporaryStorageTest, RecordingAndPublishingFollowTheArchiveTheStageHolds) {
    const FilePath folder = storage.createStage("Poster-handoff.zip", now);
    const FilePath marker = folder / ".kivo-handoff.json";
    // Recording needs the archive on disk, and publishing needs the recorded identity, so both
    // steps fail on a fresh stage.
    EXPECT_FALSE(thrown([&] { storage.recordArchive(folder); }).isEmpty()) << "no archive yet";
    EXPECT_EQ(thrown([&] { storage.markPublishing(folder); }), "Private staging marker mismatch.")
        << "nothing recorded yet";

    writeFile(folder / "Poster-handoff.zip", "zip");
    storage.recordArchive(folder);
    EXPECT_EQ(AppTemporaryStorage::readMarker(marker).archiveIdentity,
              Metadata::identity(folder / "Poster-handoff.zip"));
    storage.markPublishing(folder);
    // Repeated on purpose: flagging a stage that is already flagged must succeed and change
    // nothing.
    storage.markPublishing(folder);
    EXPECT_TRUE(AppTemporaryStorage::readMarker(marker).publicationStarted);

    // A rewritten archive is recorded again: the marker follows the latest archiver run.
    const FilePath second = storage.createStage("Poster-handoff.zip", now);
    writeFile(second / "Poster-handoff.zip", "zip");
    storage.recordArchive(second);
    writeFile(second / "Poster-handoff.zip", "zip, written again");
    // The file no longer has the recorded identity, so the flag is not set. Recording again makes
    // the same call succeed.
    EXPECT_EQ(thrown([&] { storage.markPublishing(second); }), "Generated archive changed before publication.");
    EXPECT_FALSE(AppTemporaryStorage::readMarker(second / ".kivo-handoff.json").publicationStarted);
    storage.recordArchive(second);
    storage.markPublishing(second);
    EXPECT_TRUE(AppTemporaryStorage::readMarker(second / ".kivo-handoff.json").publicationStarted);
}

TEST_F(AppTemporaryStorageTest, AnArchiveTouchedAfterRecordingIsNotPublished) {
    const FilePath folder = stage(now - 100, true);
    // Content and size stay the same here; a changed modification time is enough to make the
    // identity differ.
    setModificationTime(folder / "Poster-handoff.zip", (now - 50).unixSeconds());
    EXPECT_EQ(thrown([&] { storage.markPublishing(folder); }), "Generated archive changed before publication.");
    EXPECT_FALSE(AppTemporaryStorage::readMarker(folder / ".kivo-handoff.json").publicationStarted);
}

TEST_F(AppTemporaryStorageTest, StageStepsRefuseFoldersAndMarkersThatAreNotTheirs) {
    // A perfect marker in a folder that is not directly in "Handoffs".
    const FilePath real = stage(now, true);
    const FilePath outside = dir / uuidText(newUuid());
    makeFolder(outside);
    // Copies the marker and the archive, so the contents are in order and the place is what
    // remains to refuse.
    for (const QString& name : listFolder(real)) {
        writeFile(outside / name, kivo::testing::readFile(real / name));
    }
    // This path is never created. The refusal is the same one as for a folder that exists, since
    // it rests on where the path lies.
    const FilePath nested = real / uuidText(newUuid());
    for (const FilePath& folder : {outside, nested, data / "Handoffs"}) {
        EXPECT_EQ(thrown([&] { storage.recordArchive(folder); }), "Not a private staging directory.")
            << folder.path().toStdString();
        EXPECT_EQ(thrown([&] { storage.markPublishing(folder); }), "Not a private staging directory.")
            << folder.path().toStdString();
    }

    const FilePath misnamed = stage(now, true, [](PrivateHandoffMarker& m) { m.id = newUuid(); });
    // The raw bytes are compared afterwards, so a refused step that rewrote the marker even with
    // equal values in another form would be noticed.
    const QByteArray before = kivo::testing::readFile(misnamed / ".kivo-handoff.json");
    EXPECT_EQ(thrown([&] { storage.recordArchive(misnamed); }), "Invalid private archive marker.");
    EXPECT_EQ(thrown([&] { storage.markPublishing(misnamed); }), "Private staging marker mismatch.");
    EXPECT_EQ(kivo::testing::readFile(misnamed / ".kivo-handoff.json"), before);

    // Each edit spoils one field and leaves the others valid, so no check can hide behind another.
    const std::vector<std::function<void(PrivateHandoffMarker&)>> wrong = {
        [](PrivateHandoffMarker& m) { m.owner = "Someone"; },
        [](PrivateHandoffMarker& m) { m.schemaVersion = 2; },
        [](PrivateHandoffMarker& m) { m.archiveName = "Poster.zip"; },
    };
    for (const auto& edit : wrong) {
        const FilePath folder = stage(now, true, edit);
        EXPECT_EQ(thrown([&] { storage.recordArchive(folder); }), "Invalid private archive marker.");
        EXPECT_EQ(thrown([&] { storage.markPublishing(folder); }), "Private staging marker mismatch.");
    }

    const FilePath oversized = stage(now, true);
    writeFile(oversized / ".kivo-handoff.json", QByteArray(4097, ' '));
    // The two steps word the same refusal differently, so a caller sees another message depending
    // on which one met the oversized marker.
    EXPECT_EQ(thrown([&] { storage.markPublishing(oversized); }), "Invalid private marker.");
    EXPECT_EQ(thrown([&] { storage.recordArchive(oversized); }), "Private marker exceeds its size limit.");

    const FilePath linked = stage(now, false);
    // The target is a genuine archive in another stage, so following the link would succeed and
    // record a file this stage does not hold.
    makeSymlink((real / "Poster-handoff.zip").path(), linked / "Poster-handoff.zip");
    EXPECT_FALSE(thrown([&] { storage.recordArchive(linked); }).isEmpty()) << "a linked archive is never recorded";
    EXPECT_FALSE(AppTemporaryStorage::readMarker(linked / ".kivo-handoff.json").archiveIdentity);
}

TEST_F(AppTemporaryStorageTest, AReviewedStageReplacedByAnotherFolderOfItsNameIsLeftAlone) {
    const FilePath folder = stage(now - 10, true);
    const AppTempCleanupPlan plan = storage.inspect(std::nullopt, 0, now);
    ASSERT_EQ(plan.candidates.size(), 1u);

    // Same name, same file names, same content: only the folders and files themselves differ.
    const FilePath original = dir / "original stage";
    // Moved aside instead of deleted: while the original still exists, the file system cannot hand
    // its inode numbers to the replacement.
    ASSERT_EQ(::rename(folder.nativeBytes().c_str(), original.nativeBytes().c_str()), 0);
    makeFolder(folder);
    for (const QString& name : listFolder(original)) {
        writeFile(folder / name, kivo::testing::readFile(original / name));
    }
    PrivateHandoffMarker marker = AppTemporaryStorage::readMarker(folder / ".kivo-handoff.json");
    // The copied marker still describes the original archive. Without the new identity, the
    // replacement would be kept as a changed archive, and the test would say nothing about a
    // swapped folder.
    marker.archiveIdentity = Metadata::identity(folder / "Poster-handoff.zip");
    LocalStore<PrivateHandoffMarker>(folder / ".kivo-handoff.json", AppTemporaryStorage::maximumMarkerBytes)
        .save(marker);
    ASSERT_EQ(storage.inspect(std::nullopt, 0, now).candidates.size(), 1u) << "the new folder is a valid stage";

    // The old plan names this very path, and the folder there would pass a new inspection. It is
    // kept because it is not the folder that was reviewed.
    EXPECT_EQ(storage.clean(plan, std::nullopt, now),
              QStringList({"Changed or recovery-protected temporary item retained: " + folder.name()}));
    EXPECT_EQ(listFolder(folder), QStringList({".kivo-handoff.json", "Poster-handoff.zip"}));
    EXPECT_EQ(listFolder(original), QStringList({".kivo-handoff.json", "Poster-handoff.zip"}));
}
