#pragma once

#include <QString>

// What the journal's reconciliation writes into an entry that a crash, a lost volume or a stopped
// batch left unsettled and that it could not prove done. The history reads them back to tell an
// interrupted batch from one that only failed.
namespace kivo::InterruptionTexts {

inline const QString operation = QStringLiteral("Interrupted operation; no retry. Inspect source and destination.");
// The disk shows the operation never began: its file is still where it was, as planned, and nothing
// is at its destination.
inline const QString notRun = QStringLiteral("Interrupted before this operation ran. File left in place.");
inline const QString folder = QStringLiteral("Interrupted directory operation. Folder preserved; inspect manually.");

} // namespace kivo::InterruptionTexts
