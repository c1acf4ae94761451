/*
 * Turns history batches and journal entries into the texts and rows the page shows. A batch
 * carries positions into the journal rather than entries, so entries() does the lookup for the
 * page state, summary() and undoBlockedText() alike, and the history passed in must be the one
 * those positions were made for. counts() feeds batchRow(), while stateRaw() and offersRename()
 * feed entryRow(). The caller works out the summary and the blocked text first and hands both to
 * batchRow().
 */
#include "app/pages/history/history_rules.h"

#include "core/base/json_codec.h"
#include "core/operations/interruption_texts.h"
#include "core/text/date_text.h"

#include <QVariantList>

#include <algorithm>

namespace kivo::HistoryRules {

std::vector<JournalEntry> entries(const HistoryBatch& batch, int entryLimit, const std::vector<JournalEntry>& history) {
    std::vector<JournalEntry> listed;
    // The limit is raised to 0 before the cast, so a negative one lists nothing instead of turning
    // into a huge count. A batch of 30 positions gives 30 under a limit of 50.
    const std::size_t shown = std::min(batch.indices.size(), std::size_t(std::max(entryLimit, 0)));
    for (std::size_t at = 0; at < shown; ++at) {
        const int position = batch.indices[at];
        // A skipped position still uses up a place of the limit, so fewer than `shown` entries can
        // come back: positions 0, 7 and 2 over a journal of 5 entries give two.
        if (position >= 0 && std::size_t(position) < history.size()) {
            listed.push_back(history[std::size_t(position)]);
        }
    }
    return listed;
}

namespace {
std::optional<QString> moreText(const QString& noun, int limit, int total) {
    // At 50 of 50 nothing is left to list, so there is no button; at 50 of 120 the text ends in
    // "(50 / 120)".
    if (limit >= total) {
        return std::nullopt;
    }
    // The 50 is written into the text, so a change of pageSize has to be made here as well.
    return QStringLiteral("Thêm 50 %1 (%2 / %3)").arg(noun).arg(limit).arg(total);
}
} // namespace

std::optional<QString> moreBatchesText(int batchLimit, int batchCount) {
    return moreText(QStringLiteral("lượt"), batchLimit, batchCount);
}

std::optional<QString> moreEntriesText(int entryLimit, int positionCount) {
    return moreText(QStringLiteral("mục"), entryLimit, positionCount);
}

std::vector<CountItem> counts(const HistoryBatch& batch) {
    // Paired by index with `values` below: an item added, removed or moved in one array needs the
    // same change in the other, or a count decides over the wrong text.
    const CountItem all[] = {
        {QStringLiteral("folder"), QString::number(batch.moved) + QStringLiteral(" đã chuyển"), false},
        {QStringLiteral("pencil"), QString::number(batch.renamed) + QStringLiteral(" đổi tên"), false},
        {QStringLiteral("arrow.uturn.backward"), QString::number(batch.undone) + QStringLiteral(" hoàn tác"), false},
        {QStringLiteral("arrow.uturn.backward"), QString::number(batch.returned) + QStringLiteral(" đã trả về chỗ cũ"),
         false},
        {QStringLiteral("folder"), QString::number(batch.movedLater) + QStringLiteral(" đã chuyển ở lượt sau"), false},
        {QStringLiteral("pencil"), QString::number(batch.renamedLater) + QStringLiteral(" đã đổi tên ở lượt sau"),
         false},
        {QStringLiteral("arrow.uturn.backward"),
         QString::number(batch.undoneLater) + QStringLiteral(" đã hoàn tác ở lượt sau"), false},
        {QString(), QString::number(batch.skipped) + QStringLiteral(" bỏ qua"), false},
        {QStringLiteral("hourglass"), QString::number(batch.unmoved) + QStringLiteral(" chưa chuyển"), false},
        {QStringLiteral("hourglass"), QString::number(batch.unrenamed) + QStringLiteral(" chưa đổi tên"), false},
        {QStringLiteral("hourglass"), QString::number(batch.notUndone) + QStringLiteral(" chưa hoàn tác"), false},
        {QStringLiteral("exclamationmark.circle"), QString::number(batch.failed) + QStringLiteral(" lỗi"), true},
    };
    const int values[] = {batch.moved,      batch.renamed,      batch.undone,      batch.returned,
                          batch.movedLater, batch.renamedLater, batch.undoneLater, batch.skipped,
                          batch.unmoved,    batch.unrenamed,    batch.notUndone,   batch.failed};
    std::vector<CountItem> items;
    for (std::size_t at = 0; at < std::size(all); ++at) {
        // A batch with 3 moved, 1 failed and zeros elsewhere gives two items, "3 đã chuyển" and
        // then "1 lỗi".
        if (values[at] >= 1) {
            items.push_back(all[at]);
        }
    }
    return items;
}

QString stateRaw(const JournalEntry& entry) {
    // Tested ahead of outcome and status, so an entry with this error reads "notRun" whatever else
    // it carries.
    if (entry.error == InterruptionTexts::notRun) {
        return QStringLiteral("notRun");
    }
    return entry.outcome ? json::rawValue(*entry.outcome) : json::rawValue(entry.status);
}

bool offersRename(const JournalEntry& entry) {
    // The types are excluded by name, so a new operation type offers the rename once completed
    // unless it is added here.
    return entry.status == OperationStatus::completed && entry.operation.type != OperationType::undo &&
           entry.operation.type != OperationType::createDirectory;
}

std::optional<Uuid> newestUndoable(const std::vector<HistoryBatch>& batches) {
    // The search takes the first match and compares no dates, so it relies on the batches coming
    // newest first.
    const auto found =
        std::find_if(batches.begin(), batches.end(), [](const HistoryBatch& batch) { return batch.canUndo; });
    return found == batches.end() ? std::nullopt : std::optional(found->id);
}

QString undoBlockedText(const HistoryBatch& batch, const std::vector<JournalEntry>& history) {
    if (batch.canUndo) {
        return {};
    }
    // The limit is the batch's whole size because a single undo entry anywhere in it decides the
    // text; a limit of 50 would miss one at position 60.
    const std::vector<JournalEntry> listed = entries(batch, int(batch.indices.size()), history);
    const bool undoes = std::any_of(listed.begin(), listed.end(), [](const JournalEntry& entry) {
        return entry.operation.type == OperationType::undo;
    });
    // Tested before the undone count, so a batch holding an undo entry gets this text even when
    // that count is above 0.
    if (undoes) {
        return QStringLiteral("Lượt này là một lần hoàn tác nên không hoàn tác được nữa. Muốn xếp lại các tệp, "
                              "hãy sắp xếp chúng lần nữa.");
    }
    if (batch.undone > 0) {
        return QStringLiteral("Các tệp của lượt này đã được hoàn tác.");
    }
    return QStringLiteral("Lượt này chưa chuyển hay đổi tên tệp nào nên không có gì để hoàn tác.");
}

BatchSummary summary(const HistoryBatch& batch, const std::vector<JournalEntry>& history,
                     const std::vector<Project>& projects) {
    const std::vector<JournalEntry> first = entries(batch, 1, history);
    // Without an entry there is no operation to describe, and front() below needs one.
    if (first.empty()) {
        return {};
    }
    const PlannedOperation& operation = first.front().operation;
    QString whereTo;
    // A rename shows the new file name and never looks at the projects.
    if (operation.type == OperationType::rename) {
        whereTo = operation.destination.name();
    } else {
        const Project* holder = nullptr;
        for (const Project& project : projects) {
            // A project replaces the current holder only when its folder lies inside the holder's,
            // so the order of the projects does not matter when folders nest. For a file going to
            // Work/Tet, with projects on Work and on Work/Tet, the second wins whichever comes
            // first.
            if (operation.destination.isWithin(project.destinationFolder) &&
                (!holder || project.destinationFolder.isWithin(holder->destinationFolder))) {
                holder = &project;
            }
        }
        whereTo = holder ? holder->name : operation.destination.parent().name();
    }
    // Counts positions rather than entries found: a batch of 3 gives "+2 tệp khác", a batch of 1
    // gives an empty text.
    const int others = int(batch.indices.size()) - 1;
    return {operation.source.name() + QStringLiteral(" → ") + whereTo,
            others > 0 ? QStringLiteral("+%1 tệp khác").arg(others) : QString()};
}

// The names match the keys of batchRow() one for one, and the page's list model is built from
// them, so a role is added or renamed in both places.
const QByteArrayList batchRoles{"id",      "dateText", "timeText", "moved",       "renamed",     "undone",
                                "skipped", "failed",   "canUndo",  "undoBlocked", "interrupted", "positions",
                                "counts",  "subject",  "others",   "note"};

QVariantMap batchRow(const HistoryBatch& batch, const BatchSummary& summary, const QStringList& notes,
                     const QString& undoBlocked) {
    QVariantList countItems;
    for (const CountItem& item : counts(batch)) {
        // CountItem is a gadget, so its symbol, text and failure stay readable as properties from
        // inside the QVariant.
        countItems.append(QVariant::fromValue(item));
    }
    // The value of "positions" is the size of the batch's index list, including positions that
    // entries() would skip.
    return {{QStringLiteral("id"), uuidText(batch.id)},
            {QStringLiteral("dateText"), DateText::shortDate(batch.date)},
            {QStringLiteral("timeText"), DateText::shortTime(batch.date)},
            {QStringLiteral("moved"), batch.moved},
            {QStringLiteral("renamed"), batch.renamed},
            {QStringLiteral("undone"), batch.undone},
            {QStringLiteral("skipped"), batch.skipped},
            {QStringLiteral("failed"), batch.failed},
            {QStringLiteral("canUndo"), batch.canUndo},
            {QStringLiteral("undoBlocked"), undoBlocked},
            {QStringLiteral("interrupted"), batch.interrupted},
            {QStringLiteral("positions"), int(batch.indices.size())},
            {QStringLiteral("counts"), countItems},
            {QStringLiteral("subject"), summary.subject},
            {QStringLiteral("others"), summary.others},
            {QStringLiteral("note"), notes.join(u'\n')}};
}

// The same pairing as batchRoles, here with the keys of entryRow(); each HistoryBatchEntries
// builds its model from these names.
const QByteArrayList entryRoles{"id",       "sourceName", "destinationName", "sourcePath", "destinationPath",
                                "stateRaw", "rename",     "error",           "entry"};

QVariantMap entryRow(const JournalEntry& entry) {
    const PlannedOperation& operation = entry.operation;
    // The id is the operation's, and the rows are keyed by it when an open batch is brought up to
    // date.
    return {{QStringLiteral("id"), uuidText(operation.id)},
            {QStringLiteral("sourceName"), operation.source.name()},
            {QStringLiteral("destinationName"), operation.destination.name()},
            {QStringLiteral("sourcePath"), operation.source.path()},
            {QStringLiteral("destinationPath"), operation.destination.path()},
            {QStringLiteral("stateRaw"), stateRaw(entry)},
            {QStringLiteral("rename"), offersRename(entry)},
            {QStringLiteral("error"), entry.error.value_or(QString())},
            {QStringLiteral("entry"), QVariant::fromValue(entry)}};
}

} // namespace kivo::HistoryRules

#include "moc_history_rules.cpp"
