#pragma once

#include "app/pages/shared/followed.h"
#include "app/pages/sorting/sorting_drop.h"
#include "app/pages/sorting/sorting_flight.h"
#include "app/view_model/quick_move_feature.h"
#include "core/models/file_record.h"

#include <QObject>
#include <QPointF>
#include <QString>

#include <functional>
#include <optional>

namespace kivo {

// The card that flies from the deck into its tile once its move is planned and checked: the one
// waiting for that, the one being drawn, and the tile it lands in, which shows as chosen meanwhile.
class SortingFlights : public QObject {
    Q_OBJECT

    Q_PROPERTY(bool hasPendingFlight READ hasPendingFlight NOTIFY pendingFlightChanged)
    // The flight being drawn, and whether one is.
    Q_PROPERTY(bool flying READ flying NOTIFY flightChanged)
    Q_PROPERTY(kivo::SortingFlight flight READ flightValue NOTIFY flightChanged)
    Q_PROPERTY(QString landedProject READ landedProjectText NOTIFY flightChanged)

public:
    // `coords` are the page's measured frames, where a flight starts and lands; `busy` tells whether an
    // action runs, which a flight waits out; `tray` is the quick-move tray the page follows, whose
    // plan and checks a flight waits for.
    SortingFlights(const SortingCoordinates& coords, std::function<bool()> busy, const Followed<QuickMoveFeature>& tray,
                   QObject* parent);

    const std::optional<SortingFlight>& pendingFlight() const { return pendingFlight_; }
    const std::optional<SortingFlight>& flight() const { return flight_; }
    const std::optional<Uuid>& landedProject() const { return landedProject_; }
    bool hasPendingFlight() const { return pendingFlight_.has_value(); }
    bool flying() const { return flight_.has_value(); }
    SortingFlight flightValue() const { return flight_.value_or(SortingFlight()); }
    QString landedProjectText() const;

    // The card `file` chosen for `project`: it waits to fly from the deck to the tile, when both
    // were measured.
    void prepare(const FileRecord& file, const Uuid& project);
    // Starts a waiting flight once its move is planned and checked.
    void selectionFlightIfReady();

    // The flight with this id has landed; a flight replaced meanwhile changes nothing.
    Q_INVOKABLE void landing(const QString& flightID);
    // The flying card at `progress`.
    Q_INVOKABLE kivo::SortingFlightFrame frame(QPointF start, QPointF end, double progress, bool reduceMotion) const;

Q_SIGNALS:
    void pendingFlightChanged();
    void flightChanged();

private:
    const SortingCoordinates& coords_;
    std::function<bool()> busy_;
    const Followed<QuickMoveFeature>& tray_;
    std::optional<SortingFlight> pendingFlight_;
    std::optional<SortingFlight> flight_;
    std::optional<Uuid> landedProject_;
};

} // namespace kivo
