#pragma once

#include "core/base/uuid.h"
#include "core/models/project.h"
#include "core/operations/history_index.h"
#include "core/operations/journal_entry.h"

#include <QByteArrayList>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <optional>
#include <vector>

// The history page's rules over plain values: which entries an open batch lists, the paging buttons,
// the counts line, an entry's state and whether it offers a new name, and which batch the page undoes
// first. The page's state object feeds them; nothing here draws or keeps state.
namespace kivo::HistoryRules {

// Batches and entries are listed this many at a time; each press of a paging button adds as many.
inline constexpr int pageSize = 50;

// The entries an open batch lists: its first `entryLimit` positions in order, each looked up in
// `history`. A position that is negative or past the end of `history` is skipped, so an entry the
// journal no longer holds never shows as an empty row.
std::vector<JournalEntry> entries(const HistoryBatch& batch, int entryLimit, const std::vector<JournalEntry>& history);

// The button that lists more batches ("Thêm 50 lượt (50 / 120)"), while fewer than all are listed.
std::optional<QString> moreBatchesText(int batchLimit, int batchCount);
// The button that lists more of an open batch's entries, while fewer than all its positions are listed.
std::optional<QString> moreEntriesText(int entryLimit, int positionCount);

// One item of a batch's counts line.
struct CountItem {
    Q_GADGET
    Q_PROPERTY(QString symbol MEMBER symbol)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(bool failure MEMBER failure)

public:
    QString symbol; // empty: plain text
    QString text;
    bool failure = false; // drawn in red

    bool operator==(const CountItem&) const = default;
};
// Moved, renamed, undone, put back by an undo batch, moved by a later batch, skipped, not moved, not
// renamed and not undone by a cut-short run, and failed, in that order, each only when at least 1.
std::vector<CountItem> counts(const HistoryBatch& batch);

// The raw value of an entry's state: "notRun" for an entry a cut-short run never began, else its
// outcome's when it has one ("skipped" says more than the "failed" status that goes with it), else its
// status's.
QString stateRaw(const JournalEntry& entry);

// Whether an entry offers "Đổi tên…": a completed move or rename. Undo entries and folder creations
// never do, whatever their status.
bool offersRename(const JournalEntry& entry);

// The batch "Hoàn tác lượt gần nhất…" undoes: the first in list order (newest first) that can be undone.
std::optional<Uuid> newestUndoable(const std::vector<HistoryBatch>& batches);

// Why "Hoàn tác lượt này…" is off for a batch that cannot be undone (HistoryBatch::canUndo false):
// it is itself an undo, its files were all put back already, or it moved and renamed nothing. Empty
// for a batch that can be undone.
QString undoBlockedText(const HistoryBatch& batch, const std::vector<JournalEntry>& history);

// What a batch holds, so that batches of the same size and hour read apart: its first entry's file
// and where that file went ("ảnh-1.jpg → Tet2027"), and how many other files the batch holds
// ("+2 tệp khác", empty for none). A move or an undo names the project whose folder took the file
// (the innermost one when folders nest), else the folder itself; a rename names the new name. The
// subject is empty when the journal no longer holds any of the batch's entries.
struct BatchSummary {
    QString subject;
    QString others;

    bool operator==(const BatchSummary&) const = default;
};
BatchSummary summary(const HistoryBatch& batch, const std::vector<JournalEntry>& history,
                     const std::vector<Project>& projects);

// A batch as the page lists it: id, dateText and timeText (the short formats of the Vietnamese
// locale, local time), moved, renamed, undone, skipped, failed, canUndo, undoBlocked (undoBlockedText),
// interrupted, positions (how many entries), counts (the counts line, a list of CountItem), the
// summary's subject and others, and note: what a start settled or recovered on its own for it, a line
// each (empty for nothing).
extern const QByteArrayList batchRoles;
QVariantMap batchRow(const HistoryBatch& batch, const BatchSummary& summary, const QStringList& notes = {},
                     const QString& undoBlocked = {});

// An entry as an open batch lists it: id (the operation's), sourceName, destinationName, sourcePath,
// destinationPath, stateRaw, rename (offersRename), error (the English text, empty for none) and
// entry (the JournalEntry itself, for the rename sheet).
extern const QByteArrayList entryRoles;
QVariantMap entryRow(const JournalEntry& entry);

} // namespace kivo::HistoryRules
