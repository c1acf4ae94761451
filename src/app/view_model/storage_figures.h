#pragma once

#include "core/studio/app_temp_cleanup_plan.h"

#include <QByteArrayList>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace kivo::StorageFigures {

// The texts of the app storage section and its review sheet. Every amount is written by
// ByteCount::fileText.

// A staging folder as the review lists it: the name of its first ZIP file, or "Thư mục tạm trống".
QString candidateTitle(const AppTempCandidate& candidate);

// The review's summary: how many staging folders it removes and how much room that gives back.
QString summaryLine(const AppTempCleanupPlan& plan);

// The lines under the figures: the incomplete measurement, the folders kept back, then the first
// three problems of the measurement, in Vietnamese.
QStringList usageLines(const AppStorageUsage& usage);

// What the section shows of a measurement: records, temporary and reclaimable (the three amounts)
// and lines (usageLines); all empty before the first measurement.
class Figures {
    Q_GADGET
    Q_PROPERTY(QString records MEMBER records)
    Q_PROPERTY(QString temporary MEMBER temporary)
    Q_PROPERTY(QString reclaimable MEMBER reclaimable)
    Q_PROPERTY(QStringList lines MEMBER lines)

public:
    QString records;
    QString temporary;
    QString reclaimable;
    QStringList lines;

    bool operator==(const Figures&) const = default;
};
Figures figures(const AppStorageUsage& usage);

// Why a retained entry stays, as the review says it after its size.
QString retainedReason(AppTempRetained::Reason reason);

// The heading over the retained entries: how many, and what they hold.
QString retainedHeading(const AppTempCleanupPlan& plan);

// Why the review's delete button is dimmed when the plan proposes nothing; empty when it proposes
// something.
QString nothingToDelete(const AppTempCleanupPlan& plan);

// The review's list: one row per candidate in plan order, then one per retained entry, each keyed by
// its path (id), with its title (candidateTitle; for a retained entry its ZIP file's name, else what
// it is), its folder (the last component of its path) and, for a retained entry only, a detail (its
// size and retainedReason); the first retained entry carries the heading (retainedHeading) the list
// shows over them, every other row an empty one.
extern const QByteArrayList reviewRoles;
QList<QVariantMap> reviewRows(const AppTempCleanupPlan& plan);

} // namespace kivo::StorageFigures
