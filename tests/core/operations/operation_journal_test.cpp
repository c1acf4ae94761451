#include "core/operations/operation_journal.h"

#include "core/base/errors.h"
#include "core/base/sys_calls.h"
#include "refusal.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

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
    return PlannedOperation{folderID,           batchID,      FilePath::absolute("/p/Job/Working"),
                            FilePath::absolute("/p/Job/Working"), std::nullopt, OperationType::createDirectory,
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
    json::Json onDisk() const { return json::parse(readFile(path)); }

    TempDir dir;
    FilePath path = dir / "journal.json";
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

TEST_F(OperationJournalTest, TheFileFollowsPrepareAndEveryMark) {
    OperationJournal journal = open();
    journal.prepare({moveOperation(), folderOperation()});
    json::Json expected = preparedDocument();
    EXPECT_EQ(onDisk(), expected);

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
        {"completed clears error and outcome", moveID, OperationStatus::completed, std::nullopt, OperationOutcome::skipped,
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
        EXPECT_EQ(onDisk(), expected) << step.name;
    }
    EXPECT_EQ(open().document(), journal.document()) << "reads back as written";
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
    EXPECT_TRUE(writtenAsEncoded(journal)) << "prepared";
    journal.mark(odd.id, OperationStatus::failed, QStringLiteral("Line one\nline\ttwo \"quoted\" \\ — Tệp"), std::nullopt);
    EXPECT_TRUE(writtenAsEncoded(journal)) << "marked";

    OperationJournal reopened = open();
    reopened.mark(moveID, OperationStatus::completed, std::nullopt, std::nullopt);
    EXPECT_TRUE(writtenAsEncoded(reopened)) << "reopened and marked";
    EXPECT_EQ(open().document(), reopened.document());
}

TEST_F(OperationJournalTest, ADuplicateIdWritesNothing) {
    OperationJournal journal = open();
    journal.prepare({moveOperation()});
    const QByteArray before = readFile(path);
    const JournalDocument document = journal.document();

    // Already recorded, and twice in one list (the first copy is not written either).
    const std::vector<std::vector<PlannedOperation>> lists{{folderOperation(), moveOperation()},
                                                            {folderOperation(), folderOperation()}};
    for (const auto& list : lists) {
        EXPECT_EQ(refusal([&] { journal.prepare(list); }), "Operation already recorded. Generate a fresh plan.");
        EXPECT_EQ(readFile(path), before);
        EXPECT_EQ(journal.document(), document);
    }
}

TEST_F(OperationJournalTest, MarkingAnUnknownIdWritesNothing) {
    OperationJournal journal = open();
    journal.prepare({moveOperation()});
    const QByteArray before = readFile(path);
    EXPECT_EQ(refusal([&] { journal.mark(folderID, OperationStatus::completed, std::nullopt, std::nullopt); }),
              "Operation missing from journal.");
    EXPECT_EQ(readFile(path), before);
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

    sys::testing::failNth(sys::Call::rename, 1, EIO);
    EXPECT_THROW(journal.prepare({folderOperation()}), SystemError);
    EXPECT_EQ(journal.document(), prepared);

    // A flush failure comes after the file was replaced; memory still keeps the last good document.
    sys::testing::failNth(sys::Call::fsync, 2, EIO);
    EXPECT_EQ(refusal([&] { journal.mark(moveID, OperationStatus::started, std::nullopt, std::nullopt); }),
              "Cannot synchronize persistent store.");
    EXPECT_EQ(journal.document(), prepared);

    sys::testing::failNth(sys::Call::open, 1, EIO);
    EXPECT_THROW(journal.checkpoint(), SystemError);
    EXPECT_EQ(journal.document(), prepared);

    // The next save writes memory as it was plus the later change.
    sys::testing::reset();
    journal.mark(moveID, OperationStatus::completed, std::nullopt, std::nullopt);
    ASSERT_EQ(journal.document().entries.size(), 1u);
    EXPECT_EQ(open().document(), journal.document());
}

TEST_F(OperationJournalTest, OtherVersionsAndUnknownStatusesAreRefusedAndLeftUntouched) {
    OperationJournal(path, &Instant::now).prepare({moveOperation()});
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
