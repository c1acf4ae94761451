/*
 * Tests the rules that turn the operation journal into what History shows: the entries of a batch,
 * its counts, summary and state texts, and whether it can be undone. The journal is a plain vector
 * and a batch refers to it by position, so a batch makes sense only beside the vector it was made
 * for. Some tests fill a HistoryBatch by hand to reach a single rule; others run entries through
 * HistoryIndex::build and check the rules on the batch that comes out. Shown texts are compared
 * word for word, so a change of wording has to be made here too.
 */
#include "app/pages/history/history_rules.h"

#include "core/operations/interruption_texts.h"
#include "core/translation/translation.h"

#include <gtest/gtest.h>

using namespace kivo;

namespace {

// Source and destination share the file name and differ in folder, whatever the type. The batch id
// and the error are left alone; tests that depend on them set them afterwards.
JournalEntry journalEntry(OperationType type, OperationStatus status,
                          std::optional<OperationOutcome> outcome = std::nullopt,
                          const QString& name = QStringLiteral("a.png")) {
    JournalEntry entry;
    entry.operation.id = newUuid();
    entry.operation.type = type;
    entry.operation.source = FilePath::absolute(QStringLiteral("/home/me/Desktop/") + name);
    entry.operation.destination = FilePath::absolute(QStringLiteral("/home/me/Projects/A/") + name);
    entry.status = status;
    entry.outcome = outcome;
    return entry;
}

// Sets only the id and the positions. The tests rely on the rest keeping its defaults: counts of
// zero, and a batch that cannot be undone.
HistoryBatch batchOf(std::vector<int> indices) {
    HistoryBatch batch;
    batch.id = newUuid();
    batch.indices = std::move(indices);
    return batch;
}

// Positions from 0 up to count - 1, so range(3) gives 0, 1, 2.
std::vector<int> range(int count) {
    std::vector<int> values;
    for (int value = 0; value < count; ++value) values.push_back(value);
    return values;
}

} // namespace

TEST(HistoryRules, EntriesTakeTheFirstPositionsInOrderAndSkipThoseOutOfRange) {
    std::vector<JournalEntry> history;
    for (int at = 0; at < 120; ++at) {
        history.push_back(journalEntry(OperationType::move, OperationStatus::completed, std::nullopt,
                                       QStringLiteral("f%1.png").arg(at)));
    }
    // The limit cuts from the end: 50 keeps positions 0 to 49, so the last entry is f49.png. A
    // limit of 150 is more than the batch has and gives all 120.
    const HistoryBatch big = batchOf(range(120));
    EXPECT_EQ(HistoryRules::entries(big, 50, history).size(), 50u);
    EXPECT_EQ(HistoryRules::entries(big, 100, history).size(), 100u);
    EXPECT_EQ(HistoryRules::entries(big, 150, history).size(), 120u);
    EXPECT_EQ(HistoryRules::entries(big, 50, history).back().operation.source.name(), QStringLiteral("f49.png"));

    // With 120 entries the valid positions are 0 to 119, so 120 is the first one past the end. The
    // result follows the batch and is not sorted: f7.png comes before f3.png.
    const std::vector<JournalEntry> listed = HistoryRules::entries(batchOf({7, -1, 120, 3, 500}), 50, history);
    ASSERT_EQ(listed.size(), 2u) << "a negative position and those past the journal are skipped";
    EXPECT_EQ(listed[0].operation.source.name(), QStringLiteral("f7.png"));
    EXPECT_EQ(listed[1].operation.source.name(), QStringLiteral("f3.png"));

    EXPECT_EQ(HistoryRules::entries(batchOf({0, 1, 2}), 2, history).size(), 2u)
        << "skipped positions still count in the limit";
}

TEST(HistoryRules, PagingTextsShowWhileFewerThanAllAreListed) {
    // An empty optional means that no text is offered, which is not the same as an empty text.
    struct Case {
        int limit;
        int total;
        std::optional<QString> batches;
        std::optional<QString> entries;
    };
    // The text appears only while the limit is below the total: 50 of 50 shows nothing, 50 of 51
    // does. It names the step of 50 and not the rest, so 100 of 120 still reads 50 though 20 are
    // left. A limit beyond the total, such as 100 of 51, counts as everything listed.
    const Case cases[] = {
        {50, 50, std::nullopt, std::nullopt},
        {50, 51, QStringLiteral("Thêm 50 lượt (50 / 51)"), QStringLiteral("Thêm 50 mục (50 / 51)")},
        {100, 51, std::nullopt, std::nullopt},
        {50, 120, QStringLiteral("Thêm 50 lượt (50 / 120)"), QStringLiteral("Thêm 50 mục (50 / 120)")},
        {100, 120, QStringLiteral("Thêm 50 lượt (100 / 120)"), QStringLiteral("Thêm 50 mục (100 / 120)")},
        {150, 120, std::nullopt, std::nullopt},
        {50, 0, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        // Batches and entries follow the same limits and differ only in the noun, so both are
        // checked against each pair of numbers.
        EXPECT_EQ(HistoryRules::moreBatchesText(c.limit, c.total), c.batches) << c.limit << " / " << c.total;
        EXPECT_EQ(HistoryRules::moreEntriesText(c.limit, c.total), c.entries) << c.limit << " / " << c.total;
    }
}

TEST(HistoryRules, CountsListOnlyTheNonZeroInTheirOrder) {
    HistoryBatch batch = batchOf({});
    batch.moved = 3;
    batch.skipped = 1;
    batch.failed = 2;
    // Counts that stayed at zero, such as renamed, leave no item at all. Of these three only the
    // failed count is marked as a failure, and the skipped one has an empty first text.
    const std::vector<HistoryRules::CountItem> expected{
        {QStringLiteral("folder"), QStringLiteral("3 đã chuyển"), false},
        {QString(), QStringLiteral("1 bỏ qua"), false},
        {QStringLiteral("exclamationmark.circle"), QStringLiteral("2 lỗi"), true},
    };
    EXPECT_EQ(HistoryRules::counts(batch), expected);

    // With each of these ten counters at 1, ten texts must come out, which fixes their order. A
    // new counter is covered only when it is added both here and to the expected list.
    HistoryBatch all = batchOf({});
    all.moved = all.renamed = all.undone = all.returned = all.movedLater = all.skipped = all.unmoved = all.unrenamed =
        all.notUndone = all.failed = 1;
    std::vector<QString> texts;
    for (const HistoryRules::CountItem& item : HistoryRules::counts(all)) texts.push_back(item.text);
    EXPECT_EQ(texts, (std::vector<QString>{QStringLiteral("1 đã chuyển"), QStringLiteral("1 đổi tên"),
                                           QStringLiteral("1 hoàn tác"), QStringLiteral("1 đã trả về chỗ cũ"),
                                           QStringLiteral("1 đã chuyển ở lượt sau"), QStringLiteral("1 bỏ qua"),
                                           QStringLiteral("1 chưa chuyển"), QStringLiteral("1 chưa đổi tên"),
                                           QStringLiteral("1 chưa hoàn tác"), QStringLiteral("1 lỗi")}));

    // A batch cut short counts what it never got to as not moved, not as failures, in no alarm colour.
    HistoryBatch cut = batchOf({});
    cut.moved = 101;
    cut.unmoved = 109;
    cut.interrupted = true;
    EXPECT_EQ(HistoryRules::counts(cut), (std::vector<HistoryRules::CountItem>{
                                             {QStringLiteral("folder"), QStringLiteral("101 đã chuyển"), false},
                                             {QStringLiteral("hourglass"), QStringLiteral("109 chưa chuyển"), false},
                                         }));
    // A batch with nothing counted gives an empty list, not an item that says zero.
    EXPECT_TRUE(HistoryRules::counts(batchOf({})).empty());
}

// The status alone cannot tell a skipped operation from a failed one, as both are stored as
// failed; the outcome decides. Without an outcome the raw name of the status is used.
TEST(HistoryRules, StateTakesTheOutcomeFirst) {
    struct Case {
        OperationStatus status;
        std::optional<OperationOutcome> outcome;
        const char* raw;
    };
    const Case cases[] = {
        {OperationStatus::failed, OperationOutcome::skipped, "skipped"},
        {OperationStatus::failed, OperationOutcome::failed, "failed"},
        {OperationStatus::planned, std::nullopt, "planned"},
        {OperationStatus::started, std::nullopt, "started"},
        {OperationStatus::completed, std::nullopt, "completed"},
        {OperationStatus::failed, std::nullopt, "failed"},
        {OperationStatus::undone, std::nullopt, "undone"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HistoryRules::stateRaw(journalEntry(OperationType::move, c.status, c.outcome)),
                  QString::fromUtf8(c.raw));
    }
}

// A batch a kill cut short, as History reads it: its counts say what each kind of operation did and did
// not do, and a row whose operation never began says so, not that it failed.
TEST(HistoryRules, ACutShortBatchReadsInTheWordsOfWhatItDid) {
    // Both texts end up on entries with status failed. The first marks an operation that was never
    // begun and is shown as not done, while the second is still shown as failed.
    const QString notRun = InterruptionTexts::notRun;
    const QString review = InterruptionTexts::operation;
    struct Row {
        OperationStatus status;
        std::optional<QString> error;
        const char* state; // as shown
    };
    // The counts do not follow the row states one to one. In the moves case one row reads as not
    // done and one as failed, yet both go into the count of what was not moved, giving 1 moved and
    // 2 not moved.
    const struct {
        const char* name;
        OperationType type;
        std::vector<Row> rows;
        QStringList counts;
    } cases[] = {
        {"renames",
         OperationType::rename,
         {{OperationStatus::completed, std::nullopt, "Hoàn tất"},
          {OperationStatus::failed, notRun, "Chưa thực hiện"},
          {OperationStatus::failed, notRun, "Chưa thực hiện"}},
         {"1 đổi tên", "2 chưa đổi tên"}},
        {"moves",
         OperationType::move,
         {{OperationStatus::completed, std::nullopt, "Hoàn tất"},
          {OperationStatus::failed, notRun, "Chưa thực hiện"},
          {OperationStatus::failed, review, "Thất bại"}},
         {"1 đã chuyển", "2 chưa chuyển"}},
        {"undos",
         OperationType::undo,
         {{OperationStatus::completed, std::nullopt, "Hoàn tất"}, {OperationStatus::failed, notRun, "Chưa thực hiện"}},
         {"1 đã trả về chỗ cũ", "1 chưa hoàn tác"}},
    };
    for (const auto& c : cases) {
        std::vector<JournalEntry> entries;
        for (const Row& row : c.rows) {
            // An error also brings the outcome failed, so rows with notRun and rows with review
            // agree in status and outcome. Only the error text set next tells them apart, and
            // stateRaw has to read it.
            JournalEntry entry =
                journalEntry(c.type, row.status, row.error ? std::optional(OperationOutcome::failed) : std::nullopt);
            entry.error = row.error;
            entries.push_back(entry);
        }
        const std::vector<HistoryBatch> batches = HistoryIndex::build(entries);
        // Everything has to land in one batch; the assertion also guards the access to batches[0]
        // below.
        ASSERT_EQ(batches.size(), 1u) << c.name;
        EXPECT_TRUE(batches[0].interrupted) << c.name;
        QStringList counts;
        for (const HistoryRules::CountItem& item : HistoryRules::counts(batches[0])) {
            counts << item.text;
            // Although the entries are stored as failed, a batch that was cut short must not show
            // any count as a failure.
            EXPECT_FALSE(item.failure) << c.name << ": " << item.text.toStdString();
        }
        EXPECT_EQ(counts, c.counts) << c.name;
        for (std::size_t at = 0; at < entries.size(); ++at) {
            // The raw state is translated before the comparison, so this covers both the choice of
            // the state and its shown wording.
            EXPECT_EQ(kivoVietnamese(HistoryRules::stateRaw(entries[at])), QString::fromUtf8(c.rows[at].state))
                << c.name << " row " << at;
        }
    }
    // The stored text is what the rules compare, and the translation is what the user reads; this
    // ties the two together.
    EXPECT_EQ(kivoMessageVietnamese(notRun), QStringLiteral("Lượt bị gián đoạn trước khi tới thao tác này. Tệp vẫn ở "
                                                            "chỗ cũ."));
}

// Goes through all 20 pairs of these four types and five statuses; only a completed move and a
// completed rename may offer it. The lists are written by hand, so a new type or status is not
// covered until it is added.
TEST(HistoryRules, RenameIsOfferedForCompletedMovesAndRenamesOnly) {
    for (const OperationType type :
         {OperationType::move, OperationType::rename, OperationType::undo, OperationType::createDirectory}) {
        for (const OperationStatus status :
             {OperationStatus::planned, OperationStatus::started, OperationStatus::completed, OperationStatus::failed,
              OperationStatus::undone}) {
            const bool expected =
                status == OperationStatus::completed && (type == OperationType::move || type == OperationType::rename);
            EXPECT_EQ(HistoryRules::offersRename(journalEntry(type, status)), expected)
                << json::rawValue(type).toStdString() << " " << json::rawValue(status).toStdString();
        }
    }
}

// The batches are passed newest first and the first one that can be undone wins: older is taken
// although oldest could be undone too. With no such batch, or no batch at all, the result is
// empty.
TEST(HistoryRules, NewestUndoablePassesOverBatchesThatCannotBeUndone) {
    HistoryBatch undone = batchOf({});
    HistoryBatch older = batchOf({});
    older.canUndo = true;
    HistoryBatch oldest = batchOf({});
    oldest.canUndo = true;
    EXPECT_EQ(HistoryRules::newestUndoable({undone, older, oldest}), older.id);
    EXPECT_EQ(HistoryRules::newestUndoable({undone}), std::nullopt);
    EXPECT_EQ(HistoryRules::newestUndoable({}), std::nullopt);
}

// A batch that cannot be undone says why, by what its journal entries show.
TEST(HistoryRules, ABatchThatCannotBeUndoneSaysWhy) {
    // The reasons have an order: a batch of undos gets this text whatever became of it, even when
    // the undo failed and nothing was done.
    const QString isUndo = QStringLiteral(
        "Lượt này là một lần hoàn tác nên không hoàn tác được nữa. Muốn xếp lại các tệp, hãy sắp xếp chúng lần nữa.");
    const QString allUndone = QStringLiteral("Các tệp của lượt này đã được hoàn tác.");
    const QString nothingDone = QStringLiteral("Lượt này chưa chuyển hay đổi tên tệp nào nên không có gì để hoàn tác.");
    using Type = OperationType;
    using Status = OperationStatus;
    // An empty text means the batch can be undone. One completed move is enough for that, even
    // beside another that was already undone.
    const struct {
        const char* name;
        std::vector<std::pair<Type, Status>> entries;
        QString text;
    } cases[] = {
        {"a completed move", {{Type::move, Status::completed}}, QString()},
        {"a move, the other one undone", {{Type::move, Status::completed}, {Type::move, Status::undone}}, QString()},
        {"an undo", {{Type::undo, Status::completed}, {Type::undo, Status::completed}}, isUndo},
        {"an undo that failed", {{Type::undo, Status::failed}}, isUndo},
        {"moves all undone", {{Type::move, Status::undone}, {Type::rename, Status::undone}}, allUndone},
        {"moves that failed", {{Type::move, Status::failed}}, nothingDone},
        {"a run cut short before its first move", {{Type::move, Status::planned}}, nothingDone},
    };
    for (const auto& check : cases) {
        std::vector<JournalEntry> journal;
        const Uuid batchID = newUuid();
        for (const auto& [type, status] : check.entries) {
            // Only failed entries get an outcome; the others are told apart by status alone.
            JournalEntry entry = journalEntry(
                type, status, status == Status::failed ? std::optional(OperationOutcome::failed) : std::nullopt);
            // The shared id is what makes build gather these entries into one batch.
            entry.operation.batchID = batchID;
            journal.push_back(entry);
        }
        const std::vector<HistoryBatch> batches = HistoryIndex::build(journal);
        ASSERT_EQ(batches.size(), 1u) << check.name;
        // The text and canUndo have to agree: the text is empty exactly when the batch can be
        // undone. A change to one of the two rules without the other fails here.
        EXPECT_EQ(HistoryRules::undoBlockedText(batches.front(), journal), check.text) << check.name;
        EXPECT_EQ(batches.front().canUndo, check.text.isEmpty()) << check.name;
        EXPECT_EQ(
            HistoryRules::batchRow(batches.front(), {}, {}, check.text).value(QStringLiteral("undoBlocked")).toString(),
            check.text);
    }
}

TEST(HistoryRules, RowsCarryWhatThePageShows) {
    HistoryBatch batch = batchOf({0, 1});
    batch.date = Instant::fromUnixSeconds(1'700'000'000);
    batch.moved = 2;
    // The braces are the summary, first the subject and then the text for the other files. Notes
    // and the undo text are left out, so the note of this row is empty.
    const QVariantMap row = HistoryRules::batchRow(batch, {QStringLiteral("a.png → A"), QStringLiteral("+1 tệp khác")});
    EXPECT_EQ(row.value(QStringLiteral("id")).toString(), uuidText(batch.id));
    EXPECT_EQ(row.value(QStringLiteral("positions")).toInt(), 2);
    // The wording of date and time is not fixed by this test, only that the row has both.
    EXPECT_FALSE(row.value(QStringLiteral("dateText")).toString().isEmpty());
    EXPECT_FALSE(row.value(QStringLiteral("timeText")).toString().isEmpty());
    // Only moved is above zero, so there is one item. It travels inside the QVariant as a
    // CountItem and has to come back equal to what counts gives.
    const QVariantList counts = row.value(QStringLiteral("counts")).toList();
    ASSERT_EQ(counts.size(), 1);
    EXPECT_EQ(counts.front().value<HistoryRules::CountItem>(), HistoryRules::counts(batch).front());
    EXPECT_EQ(row.value(QStringLiteral("subject")).toString(), QStringLiteral("a.png → A"));
    EXPECT_EQ(row.value(QStringLiteral("others")).toString(), QStringLiteral("+1 tệp khác"));
    EXPECT_EQ(row.value(QStringLiteral("note")).toString(), QString());
    // Several notes become one text with a line break between them.
    const QVariantMap noted = HistoryRules::batchRow(batch, {}, {QStringLiteral("một"), QStringLiteral("hai")});
    EXPECT_EQ(noted.value(QStringLiteral("note")).toString(), QStringLiteral("một\nhai"));

    JournalEntry failed = journalEntry(OperationType::move, OperationStatus::failed, OperationOutcome::failed);
    failed.error = QStringLiteral("Destination already exists. Nothing was overwritten.");
    const QVariantMap entry = HistoryRules::entryRow(failed);
    EXPECT_EQ(entry.value(QStringLiteral("sourcePath")).toString(), QStringLiteral("/home/me/Desktop/a.png"));
    EXPECT_EQ(entry.value(QStringLiteral("destinationName")).toString(), QStringLiteral("a.png"));
    // The row carries the error as it was stored, in English; it is not translated at this point.
    EXPECT_EQ(entry.value(QStringLiteral("error")).toString(), *failed.error);
    // A failed move offers no rename, by the same rule as offersRename.
    EXPECT_FALSE(entry.value(QStringLiteral("rename")).toBool());
    // The whole journal entry goes along in the row and must survive the trip through QVariant
    // unchanged.
    EXPECT_EQ(entry.value(QStringLiteral("entry")).value<JournalEntry>(), failed);
}

TEST(HistoryRules, SummaryNamesTheFirstFileAndWhereItWent) {
    const auto path = [](const QString& text) { return FilePath::absolute(text); };
    // The Poster folder lies inside the folder of Tết 2027, so a file in it belongs to both by
    // path; this is what the case with nested projects needs.
    const Project tet = Project::make(QStringLiteral("Tết 2027"), path(QStringLiteral("/home/me/Projects/Tet2027")));
    const Project poster =
        Project::make(QStringLiteral("Poster"), path(QStringLiteral("/home/me/Projects/Tet2027/Poster")));
    const auto operation = [&](OperationType type, const QString& source, const QString& destination) {
        JournalEntry entry = journalEntry(type, OperationStatus::completed);
        entry.operation.source = path(source);
        entry.operation.destination = path(destination);
        return entry;
    };
    // The number of entries is the size of the whole batch, the named file included, so 3 entries
    // read as one name and two more files.
    struct Case {
        const char* what;
        JournalEntry first;
        int entries;
        HistoryRules::BatchSummary expected;
    };
    const Case cases[] = {
        {"a move into a project's sub-folder names the project",
         operation(OperationType::move, QStringLiteral("/home/me/Desktop/ảnh-1.jpg"),
                   QStringLiteral("/home/me/Projects/Tet2027/Working/ảnh-1.jpg")),
         1,
         {QStringLiteral("ảnh-1.jpg → Tết 2027"), QString()}},
        {"of nested project folders the innermost one is named",
         operation(OperationType::move, QStringLiteral("/home/me/Desktop/a.png"),
                   QStringLiteral("/home/me/Projects/Tet2027/Poster/a.png")),
         3,
         {QStringLiteral("a.png → Poster"), QStringLiteral("+2 tệp khác")}},
        {"a folder of no project is named by its own name",
         operation(OperationType::undo, QStringLiteral("/home/me/Projects/Tet2027/b.pdf"),
                   QStringLiteral("/home/me/Downloads/b.pdf")),
         2,
         {QStringLiteral("b.pdf → Downloads"), QStringLiteral("+1 tệp khác")}},
        {"a rename names the new name",
         operation(OperationType::rename, QStringLiteral("/home/me/Projects/Tet2027/c.png"),
                   QStringLiteral("/home/me/Projects/Tet2027/Tet-Poster-01.png")),
         1,
         {QStringLiteral("c.png → Tet-Poster-01.png"), QString()}},
    };
    for (const Case& each : cases) {
        // Position 0 holds an unrelated move of a.png and position 1 the entry under test. The
        // batch starts with 1, so a summary that took the first journal entry instead of the first
        // of the batch would name the wrong file.
        std::vector<JournalEntry> history{journalEntry(OperationType::move, OperationStatus::completed), each.first};
        std::vector<int> indices{1};
        // The further files all point at the filler entry, as only their number matters: 3 entries
        // give the positions 1, 0, 0.
        for (int more = 1; more < each.entries; ++more) indices.push_back(0);
        EXPECT_EQ(HistoryRules::summary(batchOf(indices), history, {tet, poster}), each.expected) << each.what;
    }
    // Position 9 lies outside the empty journal, so the summary has to check the range before it
    // reads an entry.
    EXPECT_EQ(HistoryRules::summary(batchOf({9}), {}, {tet}), HistoryRules::BatchSummary{})
        << "a batch the journal no longer holds names nothing";
}
