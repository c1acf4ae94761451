#pragma once

#include <QString>

// What the journal's reconciliation writes into an entry that a crash, a lost volume or a stopped
// batch left unsettled and that it could not prove done. The history reads them back to tell an
// interrupted batch from one that only failed.
namespace kivo::InterruptionTexts {

inline const QString operation = QStringLiteral("Interrupted operation; no retry. Inspect source and destination.");
inline const QString folder = QStringLiteral("Interrupted directory operation. Folder preserved; inspect manually.");

} // namespace kivo::InterruptionTexts
