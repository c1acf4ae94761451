#pragma once

#include "core/operations/operation_executor.h"

#include <QPointF>
#include <QString>

#include <vector>

// The review tray's and the card flight's rules over plain values: what the tray's buttons read,
// when the tray may run, and where a flying card is drawn at each moment of its flight.
namespace kivo::SortingReviewRules {

// "Hoàn tác n tệp" for a plan that starts with an undo, "Sắp xếp n tệp" otherwise: n counts the
// operations a press runs, those whose check passed, or all of them while none may run.
QString executeLabel(int operations, bool undo, const std::vector<ValidationResult>& checks);
// The tray runs only while the view model is idle and every operation has a check that passed or
// only holds it back until its file has rested (the others run, those wait): a plan whose checks have
// not all come back yet is not known to be safe.
bool canExecute(bool busy, int operations, const std::vector<ValidationResult>& checks);
// Why the tray cannot run now, said beside its execute button and naming the files it is about: checks
// not back yet, moves blocked until the user removes or fixes them, or moves only waiting (for their
// files to rest, for their folder to be granted again). Empty while it may run, or while the view
// model is busy (the whole tray rests then).
QString executeBlockedReason(bool busy, int operations, const std::vector<ValidationResult>& checks);
QString toggleLabel(bool showReview);
// Whether the name editor offers "Áp dụng tên": the typed name differs from the destination's,
// letter case included.
bool showsApplyName(const QString& typed, const QString& destinationName);

// The flying card at progress `progress` (0 to 1) from `start` to `end`, points of the page: its
// centre rises on an arc up to 90 points above the straight line at mid-flight, it turns from −8° to
// +16°, shrinks from 1 to 0.3 and vanishes just before it lands. Under reduced motion it is never
// seen.
struct FlightFrame {
    QPointF centre;
    double rotation = 0; // degrees, about the centre
    double scale = 1;
    double opacity = 1;
};
FlightFrame flightFrame(QPointF start, QPointF end, double progress, bool reduceMotion);

// The flying card's size.
inline constexpr double flightWidth = 70;
inline constexpr double flightHeight = 82;

} // namespace kivo::SortingReviewRules
