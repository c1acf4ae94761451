#pragma once

#include "core/base/uuid.h"
#include "core/operations/history_index.h"
#include "core/operations/journal_entry.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kivo::ShellChoices {

// The batch the menu's "undo the latest" command takes: the newest batch, in `batches` order, that
// holds a completed move. A batch of renames alone is passed over although the history can undo it.
std::optional<Uuid> latestMoveBatch(const std::vector<Uuid>& batches, const std::vector<JournalEntry>& history);

// The batch the menu-bar popover offers to undo: the quick-move tray's pending undo when there is one,
// else the newest batch the history can undo (`groups` is newest first).
std::optional<Uuid> popoverUndoBatch(const std::optional<Uuid>& quickUndoBatch,
                                     const std::vector<HistoryBatch>& groups);

// The one problem a page shows: the error of the last action, else the first of the snapshot's issues.
std::optional<QString> problemText(const std::optional<QString>& error, const QStringList& issues);

// The one problem the popover shows: a start-up failure before the page's problem.
std::optional<QString> popoverNotice(const std::optional<QString>& startupFailure, const std::optional<QString>& error,
                                     const QStringList& issues);

} // namespace kivo::ShellChoices
