#include "core/operations/operation_journal.h"

#include "core/base/errors.h"
#include "core/base/sys_calls.h"
#include "core/persistence/record_log.h"
#include "support/refusal.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QtEndian>

#include <sys/stat.h>

#include <functional>

using namespace kivo;
using kivo::testing::exists;
using kivo::testing::readFile;
using kivo::testing::refusal;
using kivo::testing::TempDir;
using kivo::testing::writeFile;

namespace {

Uuid uuid(const char* text) {
    return *parseUuid(QString::fromLatin1(text));
}

const Uuid moveID = uuid("11111111-1111-4111-8111-111111111111");
const Uuid folderID = uuid("22222222-2222-4222-8222-222222222222");
const Uuid batchID = uuid("BBBBBBBB-BBBB-4BBB-8BBB-BBBBBBBBBBBB");

PlannedOperation moveOperation() {
    return PlannedOperation{moveID,
                            batchID,
                            FilePath::absolute("/w/In/a b.psd"),
                            FilePath::absolute("/p/Job/Working/a b.psd"),
                            FileIdentity{7, 42, 512, Instant{90.25}},
                            OperationType::move,
                            std::nullopt};
}

PlannedOperation folderOperation() {
    return PlannedOperation{folderID,
                            batchID,
                            FilePath::absolute("/p/Job/Working"),
                            FilePath::absolute("/p/Job/Working"),
                            std::nullopt,
                            OperationType::createDirectory,
                            std::nullopt};
}

// The two entries as prepare writes them; tests change members of this to say what each mark writes.
json::Json preparedDocument() {
    return json::Json::parse(R"({
        "schemaVersion": 1,
        "entries": [
            {"operation": {"id": "11111111-1111-4111-8111-111111111111",
                           "batchID": "BBBBBBBB-BBBB-4BBB-8BBB-BBBBBBBBBBBB",
                           "source": "file:///w/In/a%20b.psd",
                           "destination": "file:///p/Job/Working/a%20b.psd",
                           "expected": {"device": 7, "inode": 42, "size": 512, "modified": 90.25},
                           "type": "move"},
             "timestamp": 1000.5, "status": "planned"},
            {"operation": {"id": "22222222-2222-4222-8222-222222222222",
                           "batchID": "BBBBBBBB-BBBB-4BBB-8BBB-BBBBBBBBBBBB",
                           "source": "file:///p/Job/Working",
                           "destination": "file:///p/Job/Working",
                           "type": "createDirectory"},
             "timestamp": 1001.5, "status": "planned"}
        ]})");
}

class OperationJournalTest : public ::testing::Test {
protected:
    void TearDown() override { sys::testing::reset(); }

    OperationJournal open() {
        return OperationJournal(path, [this] { return Instant{1000.5 + ticks++}; });
    }
    // The journal file alone.
    json::Json onDisk() const { return json::parse(readFile(path)); }
    // What a journal opened now reads from the file and its log.
    json::Json durable() const { return json::toJson(OperationJournal(path).document()); }
    // The bytes of the file and of the log, empty for a missing one: anything written changes them.
    std::pair<QByteArray, QByteArray> written() const {
        return {exists(path) ? readFile(path) : QByteArray(), exists(logPath) ? readFile(logPath) : QByteArray()};
    }

    TempDir dir;
    FilePath path = dir / "journal.json";
    FilePath logPath = dir / "journal.json.log";
    int ticks = 0;
};

} // namespace

TEST_F(OperationJournalTest, AMissingFileStaysMissingUntilTheFirstCheckpoint) {
    OperationJournal journal = open();
    EXPECT_EQ(journal.document(), JournalDocument{});
    EXPECT_FALSE(exists(path));
    journal.checkpoint();
    EXPECT_EQ(onDisk(), json::Json::parse(R"({"schemaVersion": 1, "entries": []})"));
}

TEST_F(OperationJournalTest, WhatIsDurableFollowsPrepareAndEveryMark) {
    OperationJournal journal = open();
    journal.prepare({moveOperation(), folderOperation()});
    json::Json expected = preparedDocument();
    EXPECT_EQ(durable(), expected);

    json::Json& move = expected["entries"][0];
    json::Json& folder = expected["entries"][1];
    struct Step {
        const char* name;
        Uuid id;
        OperationStatus status;
        std::optional<QString> error;
        std::optional<OperationOutcome> outcome;
        std::function<void()> expect;
    };
    const Step steps[] = {
        {"started", moveID, OperationStatus::started, std::nullopt, std::nullopt, [&] { move["status"] = "started"; }},
        {"failed without outcome stores failed", moveID, OperationStatus::failed, QStringLiteral("Disk went away."),
         std::nullopt,
         [&] {
             move["status"] = "failed";
             move["error"] = "Disk went away.";
             move["outcome"] = "failed";
         }},
        {"failed as skipped", folderID, OperationStatus::failed, QStringLiteral("Possibly active — left untouched."),
         OperationOutcome::skipped,
         [&] {
             folder["status"] = "failed";
             folder["error"] = "Possibly active — left untouched.";
             folder["outcome"] = "skipped";
         }},
        {"completed clears error and outcome", moveID, OperationStatus::completed, std::nullopt,
         OperationOutcome::skipped,
         [&] {
             move["status"] = "completed";
             move.erase("error");
             move.erase("outcome");
         }},
        {"undone", moveID, OperationStatus::undone, std::nullopt, std::nullopt, [&] { move["status"] = "undone"; }},
    };
    for (const Step& step : steps) {
        journal.mark(step.id, step.status, step.error, step.outcome);
        step.expect();
        EXPECT_EQ(durable(), expected) << step.name;
    }
    EXPECT_EQ(open().document(), journal.document()) << "reads back as written";

    // A checkpoint leaves the file alone holding everything.
    journal.checkpoint();
    EXPECT_EQ(onDisk(), expected);
    EXPECT_EQ(readFile(logPath), QByteArray());
}

// The journal writes the file from each entry's text as last encoded; the bytes must be exactly those
// of encoding the whole document, whatever the entries hold and however the journal was opened.
TEST_F(OperationJournalTest, TheFileIsExactlyTheEncodedDocument) {
    const auto writtenAsEncoded = [&](const OperationJournal& journal) {
        return readFile(path) == json::encodeDocument(journal.document());
    };
    OperationJournal journal = open();
    journal.checkpoint();
    EXPECT_TRUE(writtenAsEncoded(journal)) << "empty";

    PlannedOperation odd = moveOperation();
    odd.id = newUuid();
    odd.source = FilePath::absolute("/w/In/100% \"quoted\" [1]\\ Ảnh 🎨.png");
    journal.prepare({moveOperation(), folderOperation(), odd});
    journal.checkpoint();
    EXPECT_TRUE(writtenAsEncoded(journal)) << "prepared";
    journal.mark(odd.id, OperationStatus::failed, QStringLiteral("Line one\nline\ttwo \"quoted\" \\ — Tệp"),
                 std::nullopt);
    journal.checkpoint();
    EXPECT_TRUE(writtenAsEncoded(journal)) << "marked";

    // Entries that reach memory by replaying the log are written the same way.
    journal.mark(folderID, OperationStatus::started, std::nullopt, std::nullopt);
    OperationJournal reopened = open();
    reopened.mark(moveID, OperationStatus::completed, std::nullopt, std::nullopt);
    reopened.checkpoint();
    EXPECT_TRUE(writtenAsEncoded(reopened)) << "reopened and marked";
    EXPECT_EQ(open().document(), reopened.document());
}

TEST_F(OperationJournalTest, ADuplicateIdWritesNothing) {
    OperationJournal journal = open();
    journal.prepare({moveOperation()});
    const auto before = written();
    const JournalDocument document = journal.document();

    // Already recorded, and twice in one list (the first copy is not written either).
    const std::vector<std::vector<PlannedOperation>> lists{{folderOperation(), moveOperation()},
                                                           {folderOperation(), folderOperation()}};
    for (const auto& list : lists) {
        EXPECT_EQ(refusal([&] { journal.prepare(list); }), "Operation already recorded. Generate a fresh plan.");
        EXPECT_EQ(written(), before);
        EXPECT_EQ(journal.document(), document);
    }
}

TEST_F(OperationJournalTest, MarkingAnUnknownIdWritesNothing) {
    OperationJournal journal = open();
    journal.prepare({moveOperation()});
    const auto before = written();
    EXPECT_EQ(refusal([&] { journal.mark(folderID, OperationStatus::completed, std::nullopt, std::nullopt); }),
              "Operation missing from journal.");
    EXPECT_EQ(written(), before);
}

TEST_F(OperationJournalTest, AnEmptyPrepareStillSaves) {
    OperationJournal journal = open();
    journal.prepare({});
    EXPECT_EQ(onDisk(), json::Json::parse(R"({"schemaVersion": 1, "entries": []})"));
}

TEST_F(OperationJournalTest, AFailedSaveLeavesTheDocumentInMemoryAsItWas) {
    OperationJournal journal = open();
    journal.prepare({moveOperation()});
    const JournalDocument prepared = journal.document();

    // A record whose append or flush fails is not kept: neither memory nor a reopened journal has it.
    const std::pair<sys::Call, const char*> recordFailures[] = {{sys::Call::append, "append"},
                                                                {sys::Call::datasync, "flush"}};
    for (const auto& [call, name] : recordFailures) {
        sys::testing::failNth(call, 1, EIO);
        EXPECT_THROW(journal.prepare({folderOperation()}), SystemError) << name;
        sys::testing::failNth(call, 1, EIO);
        EXPECT_THROW(journal.mark(moveID, OperationStatus::started, std::nullopt, std::nullopt), SystemError) << name;
        EXPECT_EQ(journal.document(), prepared) << name;
        EXPECT_EQ(open().document(), prepared) << name;
    }

    // A checkpoint whose file cannot be replaced keeps the log; one whose flush fails after the file
    // was replaced says so. Memory keeps the last good document either way.
    sys::testing::failNth(sys::Call::rename, 1, EIO);
    EXPECT_THROW(journal.checkpoint(), SystemError);
    EXPECT_EQ(open().document(), prepared);
    sys::testing::failNth(sys::Call::fsync, 2, EIO);
    EXPECT_EQ(refusal([&] { journal.checkpoint(); }), "Cannot synchronize persistent store.");
    EXPECT_EQ(journal.document(), prepared);

    sys::testing::failNth(sys::Call::open, 1, EIO);
    EXPECT_THROW(journal.checkpoint(), SystemError);
    EXPECT_EQ(journal.document(), prepared);

    // The next record writes memory as it was plus the later change.
    sys::testing::reset();
    journal.mark(moveID, OperationStatus::completed, std::nullopt, std::nullopt);
    ASSERT_EQ(journal.document().entries.size(), 1u);
    EXPECT_EQ(open().document(), journal.document());
}

TEST_F(OperationJournalTest, OtherVersionsAndUnknownStatusesAreRefusedAndLeftUntouched) {
    {
        OperationJournal journal(path, &Instant::now);
        journal.prepare({moveOperation()});
        journal.checkpoint();
    }
    const json::Json good = onDisk();

    json::Json version2 = good;
    version2["schemaVersion"] = 2;
    writeFile(path, json::dump(version2));
    EXPECT_EQ(refusal([&] { open(); }), "Unsupported journal version. Operations disabled.");
    EXPECT_EQ(onDisk(), version2);

    json::Json capitalised = good;
    capitalised["entries"][0]["status"] = "Planned";
    writeFile(path, json::dump(capitalised));
    EXPECT_THROW(open(), json::DecodeError);
    EXPECT_EQ(onDisk(), capitalised);
}

// A crash in the middle of an append leaves a torn last record: the change it held never happened.
TEST_F(OperationJournalTest, ATornLastRecordIsIgnored) {
    OperationJournal journal = open();
    journal.prepare({moveOperation()});
    journal.mark(moveID, OperationStatus::started, std::nullopt, std::nullopt);
    const JournalDocument started = journal.document();
    journal.mark(moveID, OperationStatus::completed, std::nullopt, std::nullopt);
    const QByteArray log = readFile(logPath);
    writeFile(logPath, log.first(log.size() - 3));

    OperationJournal reopened = open();
    EXPECT_EQ(reopened.document(), started);
    // Its remains are cut away before the next record, which reads back after the others.
    reopened.mark(moveID, OperationStatus::failed, QStringLiteral("Interrupted."), std::nullopt);
    EXPECT_EQ(open().document(), reopened.document());
}

// The start of each record of a log's bytes: a length, two checksums, then the record.
std::vector<qsizetype> recordStarts(const QByteArray& log) {
    std::vector<qsizetype> starts;
    for (qsizetype at = 0; at + 12 <= log.size(); at += 12 + qFromLittleEndian<quint32>(log.constData() + at)) {
        starts.push_back(at);
    }
    return starts;
}

// A log that ends inside a record may be a crash's torn append or the file cut from outside inside an
// earlier record, which takes acknowledged records with it. Either way its bytes are kept beside the
// journal before the next write cuts them, said once, and the entries read are known to be doubtful.
TEST_F(OperationJournalTest, ALogCutInsideARecordIsKeptAsideOnceBeforeAnythingIsWrittenOverIt) {
    {
        OperationJournal journal = open();
        journal.prepare({moveOperation(), folderOperation()});
        journal.mark(moveID, OperationStatus::started, std::nullopt, std::nullopt);
        journal.mark(moveID, OperationStatus::completed, std::nullopt, std::nullopt);
    }
    const QByteArray whole = readFile(logPath);
    const std::vector<qsizetype> starts = recordStarts(whole);
    ASSERT_EQ(starts.size(), 3u);
    const FilePath aside = dir / "journal.json.log.unread";
    PlannedOperation later = moveOperation();
    later.id = newUuid();

    struct Cut {
        const char* name;
        qsizetype at;
        std::size_t entries;
        std::optional<OperationStatus> move;
    };
    const Cut cuts[] = {
        {"inside the first record's header", 5, 0, std::nullopt},
        {"inside the first record", starts[0] + 40, 0, std::nullopt},
        {"inside an earlier record", starts[1] + 14, 2, OperationStatus::planned},
        {"inside the last record", whole.size() - 3, 2, OperationStatus::started},
    };
    for (const Cut& cut : cuts) {
        SCOPED_TRACE(cut.name);
        for (const FilePath& file : {path, aside, dir / "journal.json.log.unread-2"})
            ::unlink(file.nativeBytes().c_str());
        const QByteArray bytes = whole.first(cut.at);
        writeFile(logPath, bytes);

        OperationJournal journal = open();
        ASSERT_EQ(journal.document().entries.size(), cut.entries);
        if (cut.move) {
            EXPECT_EQ(journal.entry(moveID)->status, *cut.move);
        }
        EXPECT_EQ(journal.entriesWithLostRecords(), cut.entries);
        EXPECT_EQ(journal.setAsideNotice(), std::nullopt);
        EXPECT_FALSE(exists(aside)) << "opening writes nothing";

        journal.prepare({later});
        EXPECT_EQ(journal.setAside(), aside);
        EXPECT_EQ(readFile(aside), bytes);
        EXPECT_EQ(journal.setAsideNotice(), QStringLiteral("Unreadable journal bytes were kept in ") + aside.path() +
                                                QStringLiteral(". Records after them may be missing; check History."));
        journal.mark(later.id, OperationStatus::started, std::nullopt, std::nullopt);
        journal.checkpoint();
        EXPECT_EQ(readFile(aside), bytes) << "later writes leave the copy alone";

        // Once cut, the log reads whole again: nothing more is copied or said.
        OperationJournal reopened = open();
        EXPECT_EQ(reopened.document(), journal.document());
        EXPECT_EQ(reopened.entriesWithLostRecords(), 0u);
        reopened.mark(later.id, OperationStatus::completed, std::nullopt, std::nullopt);
        EXPECT_EQ(reopened.setAsideNotice(), std::nullopt);
        EXPECT_FALSE(exists(dir / "journal.json.log.unread-2"));
    }
}

// The checkpoint of a start finds the cut wherever it falls, inside the log's first record as well
// (then the log holds no complete record): the bytes are copied aside and cut then, and the notice is
// given once, whoever asks for it.
TEST_F(OperationJournalTest, ACheckpointKeepsAsideACutAnywhereInTheLogAndTellsItOnce) {
    {
        OperationJournal journal = open();
        journal.checkpoint();
        journal.prepare({moveOperation(), folderOperation()});
        journal.mark(moveID, OperationStatus::started, std::nullopt, std::nullopt);
        journal.mark(moveID, OperationStatus::completed, std::nullopt, std::nullopt);
    }
    const QByteArray file = readFile(path);
    const QByteArray whole = readFile(logPath);
    const std::vector<qsizetype> starts = recordStarts(whole);
    ASSERT_EQ(starts.size(), 3u);
    std::vector<qsizetype> cuts{1};
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const qsizetype end = i + 1 < starts.size() ? starts[i + 1] : whole.size();
        cuts.push_back(starts[i] + 1);
        cuts.push_back((starts[i] + end) / 2);
    }
    const FilePath aside = dir / "journal.json.log.unread";
    for (const qsizetype cut : cuts) {
        SCOPED_TRACE(cut);
        ::unlink(aside.nativeBytes().c_str());
        writeFile(path, file);
        const QByteArray bytes = whole.first(cut);
        writeFile(logPath, bytes);

        OperationJournal journal = open();
        const JournalDocument read = journal.document();
        // Told while the bytes are still there: a process ended right after the cut has been told.
        std::vector<std::pair<FilePath, QByteArray>> told;
        journal.onSetAside([&](const FilePath& copy) { told.emplace_back(copy, readFile(logPath)); });
        journal.checkpoint();
        EXPECT_EQ(readFile(aside), bytes);
        EXPECT_EQ(readFile(logPath), QByteArray());
        EXPECT_EQ(told, (std::vector<std::pair<FilePath, QByteArray>>{{aside, bytes}})) << "once, before the cut";
        EXPECT_EQ(journal.setAsideNotice(), QStringLiteral("Unreadable journal bytes were kept in ") + aside.path() +
                                                QStringLiteral(". Records after them may be missing; check History."));
        EXPECT_EQ(journal.document(), read);

        OperationJournal reopened = open();
        EXPECT_EQ(reopened.document(), read);
        EXPECT_EQ(reopened.entriesWithLostRecords(), 0u);
        reopened.onSetAside([&](const FilePath& copy) { told.emplace_back(copy, QByteArray()); });
        reopened.checkpoint();
        EXPECT_EQ(told.size(), 1u) << "nothing more to set aside";
        EXPECT_EQ(reopened.setAsideNotice(), std::nullopt);
        EXPECT_FALSE(exists(dir / "journal.json.log.unread-2"));
    }
}

// A complete record that cannot be trusted disables the journal as a malformed file does, and nothing
// is written over it.
TEST_F(OperationJournalTest, ARecordThatCannotBeTrustedRefusesTheJournalAndIsLeftUntouched) {
    {
        OperationJournal journal = open();
        journal.prepare({moveOperation()});
        journal.checkpoint();
        journal.mark(moveID, OperationStatus::started, std::nullopt, std::nullopt);
    }
    const QByteArray log = readFile(logPath);
    const auto appended = [&](const char* record) {
        writeFile(logPath, log);
        RecordLog changes(logPath, DocumentBounds::journal);
        changes.read();
        changes.append({record});
    };
    struct Case {
        const char* name;
        std::function<void()> damage;
        QString refusal; // empty: the read error
    };
    const Case cases[] = {
        {"a flipped bit",
         [&] {
             QByteArray flipped = log;
             flipped[flipped.size() - 4] = static_cast<char>(flipped[flipped.size() - 4] ^ 0x01);
             writeFile(logPath, flipped);
         },
         {}},
        {"not JSON", [&] { appended(R"({"schemaVersion": 1, "marked": )"); }, {}},
        {"a mark of an operation the journal does not hold",
         [&] {
             appended(
                 R"({"schemaVersion": 1, "marked": "22222222-2222-4222-8222-222222222222", "status": "completed"})");
         },
         {}},
        {"an unknown status",
         [&] {
             appended(
                 R"({"schemaVersion": 1, "marked": "11111111-1111-4111-8111-111111111111", "status": "Completed"})");
         },
         {}},
        {"neither a prepare nor a mark", [&] { appended(R"({"schemaVersion": 1})"); }, {}},
        {"both a prepare and a mark",
         [&] {
             appended(
                 R"({"schemaVersion": 1, "prepared": [], "marked": "11111111-1111-4111-8111-111111111111", "status": "completed"})");
         },
         {}},
        {"another version",
         [&] {
             appended(
                 R"({"schemaVersion": 2, "marked": "11111111-1111-4111-8111-111111111111", "status": "completed"})");
         },
         QStringLiteral("Unsupported journal version. Operations disabled.")},
    };
    for (const Case& each : cases) {
        each.damage();
        const auto before = written();
        if (each.refusal.isEmpty()) {
            EXPECT_THROW(open(), json::DecodeError) << each.name;
            try {
                open();
            } catch (const json::DecodeError& error) {
                EXPECT_TRUE(std::string(error.what()).starts_with("The data of journal.json could not be read: "))
                    << each.name << ": " << error.what();
            }
        } else {
            EXPECT_EQ(refusal([&] { open(); }), each.refusal) << each.name;
        }
        EXPECT_EQ(written(), before) << each.name;
    }
}

// A crash after a checkpoint replaced the file and before it emptied the log: the log's records are
// all in the file already, and replaying them changes nothing.
TEST_F(OperationJournalTest, ReplayingRecordsTheFileAlreadyHoldsAddsNothingTwice) {
    OperationJournal journal = open();
    journal.prepare({moveOperation(), folderOperation()});
    journal.mark(moveID, OperationStatus::started, std::nullopt, std::nullopt);
    journal.mark(moveID, OperationStatus::completed, std::nullopt, std::nullopt);
    journal.mark(folderID, OperationStatus::failed, QStringLiteral("Disk went away."), std::nullopt);
    const QByteArray log = readFile(logPath);
    journal.checkpoint();
    writeFile(logPath, log);

    OperationJournal reopened = open();
    EXPECT_EQ(reopened.document(), journal.document());
    reopened.mark(moveID, OperationStatus::undone, std::nullopt, std::nullopt);
    EXPECT_EQ(open().document(), reopened.document());
    ASSERT_EQ(reopened.document().entries.size(), 2u);
    reopened.checkpoint();
    EXPECT_EQ(readFile(path), json::encodeDocument(reopened.document()));
    EXPECT_EQ(readFile(logPath), QByteArray());
}

TEST_F(OperationJournalTest, ALogPastItsBoundIsFoldedIntoTheFile) {
    std::vector<PlannedOperation> many;
    const QString longName = QString(200, u'ả');
    for (int i = 0; i < 1500; ++i) {
        PlannedOperation operation = moveOperation();
        operation.id = newUuid();
        operation.source = FilePath::absolute(QStringLiteral("/w/In/%1 %2.psd").arg(longName).arg(i));
        many.push_back(operation);
    }
    OperationJournal journal = open();
    journal.prepare(many);
    EXPECT_EQ(readFile(logPath), QByteArray());
    EXPECT_EQ(readFile(path), json::encodeDocument(journal.document()));
}

// Two marks share one append and one flush: the first waits for the second, and memory shows it only
// once both are durable.
TEST_F(OperationJournalTest, AMarkWithTheNextWaitsForIt) {
    OperationJournal journal = open();
    journal.prepare({moveOperation(), folderOperation()});
    journal.markWithNext(moveID, OperationStatus::completed, std::nullopt, std::nullopt);
    EXPECT_EQ(journal.entry(moveID)->status, OperationStatus::planned);
    EXPECT_EQ(open().entry(moveID)->status, OperationStatus::planned);

    // A failed append keeps it waiting with memory unchanged.
    sys::testing::failNth(sys::Call::datasync, 1, EIO);
    EXPECT_THROW(journal.mark(folderID, OperationStatus::started, std::nullopt, std::nullopt), SystemError);
    EXPECT_EQ(journal.entry(moveID)->status, OperationStatus::planned);
    EXPECT_EQ(open().document(), journal.document());

    journal.mark(folderID, OperationStatus::started, std::nullopt, std::nullopt);
    EXPECT_EQ(journal.entry(moveID)->status, OperationStatus::completed);
    EXPECT_EQ(journal.entry(folderID)->status, OperationStatus::started);
    EXPECT_EQ(open().document(), journal.document());

    // A checkpoint writes what waits.
    journal.markWithNext(folderID, OperationStatus::completed, std::nullopt, std::nullopt);
    journal.checkpoint();
    EXPECT_EQ(journal.entry(folderID)->status, OperationStatus::completed);
    EXPECT_EQ(readFile(path), json::encodeDocument(journal.document()));
}

// A run ends by writing its last marks without waiting for the disk: memory shows them at once, and a
// journal opened after the process ended reads them; the next record's flush takes them to stable
// storage with its own.
TEST_F(OperationJournalTest, TheMarksThatEndARunAreWrittenWithoutAFlush) {
    OperationJournal journal = open();
    journal.prepare({moveOperation(), folderOperation()});
    journal.markWithNext(moveID, OperationStatus::completed, std::nullopt, std::nullopt);
    sys::testing::failNth(sys::Call::datasync, 1, EIO);
    journal.writeWaiting();
    sys::testing::reset();
    EXPECT_EQ(journal.entry(moveID)->status, OperationStatus::completed);
    EXPECT_EQ(open().document(), journal.document());

    // Nothing waits any more: the next record is written alone.
    journal.mark(folderID, OperationStatus::started, std::nullopt, std::nullopt);
    EXPECT_EQ(open().document(), journal.document());

    // One the system refuses to take is kept waiting, with memory as it was.
    journal.markWithNext(folderID, OperationStatus::completed, std::nullopt, std::nullopt);
    sys::testing::failNth(sys::Call::append, 1, ENOSPC);
    EXPECT_THROW(journal.writeWaiting(), SystemError);
    sys::testing::reset();
    EXPECT_EQ(journal.entry(folderID)->status, OperationStatus::started);
    journal.flush();
    EXPECT_EQ(journal.entry(folderID)->status, OperationStatus::completed);
    EXPECT_EQ(open().document(), journal.document());
}

// A journal file cut short from outside is refused wherever the cut falls, as the codec refuses it,
// and left as it was: nothing of it is read as a shorter history.
TEST_F(OperationJournalTest, AFileCutShortIsRefusedWhereverTheCutFalls) {
    {
        OperationJournal journal = open();
        journal.prepare({moveOperation(), folderOperation()});
        journal.mark(moveID, OperationStatus::failed, QStringLiteral("Disk went away."), std::nullopt);
        journal.checkpoint();
    }
    const QByteArray whole = readFile(path);
    const std::pair<const char*, qsizetype> cuts[] = {
        {"after the first entry", whole.indexOf("},\n    {") + 1},
        {"inside a URL", whole.indexOf("a%20b") + 2},
        {"inside an escape of a URL", whole.indexOf("%20") + 2},
        {"inside an identifier", whole.indexOf("11111111-") + 4},
        {"inside a number", whole.indexOf("90.25") + 3},
        {"inside an error", whole.indexOf("went away") + 4},
        {"before the last brace", whole.lastIndexOf('}')},
        {"after the first byte", 1},
    };
    for (const auto& [name, size] : cuts) {
        ASSERT_GT(size, 0) << name;
        const QByteArray cut = whole.first(size);
        writeFile(path, cut);
        try {
            open();
            ADD_FAILURE() << name << ": read";
        } catch (const json::DecodeError& error) {
            EXPECT_TRUE(QString::fromUtf8(error.what()).contains(u"journal.json")) << name << ": " << error.what();
        }
        EXPECT_EQ(readFile(path), cut) << name;
    }
}

// A batch's prepare goes with its first record, which is always made before anything on disk changes:
// one append and one flush for both. Until then neither memory nor the disk holds the entries, though
// marks of them are taken; an id it holds is refused as if written.
TEST_F(OperationJournalTest, APrepareWithTheNextWaitsForIt) {
    OperationJournal journal = open();
    journal.checkWritable();
    const auto before = written();
    journal.prepareWithNext({moveOperation(), folderOperation()});
    EXPECT_EQ(journal.entry(moveID), nullptr);
    EXPECT_EQ(written(), before);
    EXPECT_EQ(refusal([&] { journal.prepareWithNext({moveOperation()}); }),
              "Operation already recorded. Generate a fresh plan.");
    EXPECT_EQ(refusal([&] { journal.prepare({folderOperation()}); }),
              "Operation already recorded. Generate a fresh plan.");

    // A failed append keeps both waiting with memory unchanged.
    sys::testing::failNth(sys::Call::datasync, 1, EIO);
    EXPECT_THROW(journal.mark(moveID, OperationStatus::started, std::nullopt, std::nullopt), SystemError);
    EXPECT_EQ(journal.document(), JournalDocument{});
    EXPECT_EQ(open().document(), journal.document());

    // A mark of an entry still waiting waits too, and lands in order behind it.
    journal.markWithNext(folderID, OperationStatus::failed, QStringLiteral("gone"), std::nullopt);
    journal.mark(moveID, OperationStatus::started, std::nullopt, std::nullopt);
    json::Json expected = preparedDocument();
    expected["entries"][0]["status"] = "started";
    expected["entries"][1]["status"] = "failed";
    expected["entries"][1]["error"] = "gone";
    expected["entries"][1]["outcome"] = "failed";
    EXPECT_EQ(json::toJson(journal.document()), expected);
    EXPECT_EQ(durable(), expected);

    // A checkpoint, a flush and a plain prepare each write what waits first.
    const PlannedOperation later{uuid("33333333-3333-4333-8333-333333333333"),
                                 batchID,
                                 FilePath::absolute("/w/In/c"),
                                 FilePath::absolute("/p/c"),
                                 FileIdentity{7, 43, 1, Instant{9}},
                                 OperationType::move,
                                 std::nullopt};
    const PlannedOperation last{uuid("44444444-4444-4444-8444-444444444444"),
                                batchID,
                                FilePath::absolute("/w/In/d"),
                                FilePath::absolute("/p/d"),
                                FileIdentity{7, 44, 1, Instant{9}},
                                OperationType::move,
                                std::nullopt};
    const std::vector<std::function<void()>> writers{[&] { journal.checkpoint(); }, [&] { journal.flush(); },
                                                     [&] { journal.prepare({last}); }};
    std::vector<PlannedOperation> waiting{later};
    for (const auto& write : writers) {
        journal.prepareWithNext(waiting);
        write();
        EXPECT_NE(journal.entry(waiting.front().id), nullptr);
        EXPECT_EQ(open().document(), journal.document());
        waiting.front().id = newUuid();
    }
    EXPECT_EQ(journal.document().entries.back().operation.id, last.id) << "written after the waiting one";
}

// The file is rewritten only to fold records into it or to create it: proving the journal can still be
// written, flushing the marks that wait and a checkpoint of a file that holds everything write nothing
// that grows with the history.
TEST_F(OperationJournalTest, OnlyAFoldOrACreationRewritesTheFile) {
    const auto inode = [&] {
        struct stat info {};
        EXPECT_EQ(::stat(path.nativeBytes().c_str(), &info), 0);
        return info.st_ino;
    };
    OperationJournal journal = open();
    journal.checkWritable();
    EXPECT_EQ(onDisk(), json::Json::parse(R"({"schemaVersion": 1, "entries": []})")) << "created when missing";
    journal.prepare({moveOperation(), folderOperation()});
    journal.checkpoint();
    const auto folded = written();
    const ino_t file = inode();

    journal.checkpoint();
    journal.checkWritable();
    journal.flush();
    EXPECT_EQ(written(), folded) << "nothing to fold";
    EXPECT_EQ(inode(), file);

    journal.markWithNext(moveID, OperationStatus::completed, std::nullopt, std::nullopt);
    journal.checkWritable();
    EXPECT_EQ(written(), folded) << "a check writes no mark";
    journal.flush();
    EXPECT_EQ(journal.entry(moveID)->status, OperationStatus::completed);
    EXPECT_EQ(readFile(path), folded.first);
    EXPECT_EQ(inode(), file);
    EXPECT_EQ(open().document(), journal.document()) << "the flushed mark is in the log";

    // A journal that cannot be written says so without writing; a checkpoint with nothing to fold
    // touches nothing at all, not even to create the log.
    ::unlink(logPath.nativeBytes().c_str());
    OperationJournal reopened = open();
    sys::testing::failNth(sys::Call::open, 1, EROFS);
    EXPECT_THROW(reopened.checkWritable(), SystemError);
    sys::testing::reset();
    EXPECT_NO_THROW(reopened.checkpoint());
    EXPECT_FALSE(exists(logPath));
    EXPECT_EQ(readFile(path), folded.first);
    EXPECT_EQ(inode(), file);
}

// How far the log may grow before it is folded: a quarter of the file, at least 1 MiB.
TEST_F(OperationJournalTest, TheLogsBoundGrowsWithTheFile) {
    const std::pair<qint64, qint64> bounds[] = {
        {0, 1 << 20}, {4 << 20, 1 << 20}, {8 << 20, 2 << 20}, {60'000'000, 15'000'000}};
    for (const auto& [file, bound] : bounds) {
        EXPECT_EQ(OperationJournal::logBound(file), bound) << file;
    }
}

// A file written before, or laid out by another writer, reads the same; a checkpoint then writes it
// as the journal writes every file, re-encoding only what changed.
TEST_F(OperationJournalTest, AFileLaidOutOtherwiseReadsTheSameAndIsWrittenAsEncoded) {
    json::Json document = preparedDocument();
    document["entries"][1]["note"] = "a member from elsewhere";
    for (const QByteArray& bytes :
         {json::dump(preparedDocument()), QByteArray::fromStdString(preparedDocument().dump()), json::dump(document)}) {
        writeFile(path, bytes);
        ::unlink(logPath.nativeBytes().c_str());
        OperationJournal journal = open();
        EXPECT_EQ(json::toJson(journal.document()), preparedDocument());
        journal.mark(moveID, OperationStatus::started, std::nullopt, std::nullopt);
        journal.checkpoint();
        EXPECT_EQ(readFile(path), json::encodeDocument(journal.document()));
        EXPECT_EQ(open().document(), journal.document());
    }
}
