#pragma once

// The history page's state and its batches as views know them (src/app/pages/history).

#include "app/pages/history/history_batch_entries.h"
#include "app/pages/history/history_page_state.h"
#include "app/pages/history/history_rules.h"

#include <QtQml/qqml.h>

namespace kivo {

// The history page and its rename sheet make their own and give them the view model.
struct HistoryPageStateForeign {
    Q_GADGET
    QML_FOREIGN(kivo::HistoryPageState)
    QML_NAMED_ELEMENT(HistoryPageState)
};

// Each batch of the history page makes its own over the page's state.
struct HistoryBatchEntriesForeign {
    Q_GADGET
    QML_FOREIGN(kivo::HistoryBatchEntries)
    QML_NAMED_ELEMENT(HistoryBatchEntries)
};

// One item of a batch's counts line: `modelData.text`.
struct HistoryCountForeign {
    Q_GADGET
    QML_FOREIGN(kivo::HistoryRules::CountItem)
    QML_VALUE_TYPE(historyCount)
    QML_UNCREATABLE("Counts belong to the history page.")
};

} // namespace kivo
