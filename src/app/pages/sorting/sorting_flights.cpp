#include "app/pages/sorting/sorting_flights.h"

#include "app/pages/sorting/sorting_review_rules.h"
#include "app/pages/sorting/sorting_rules.h"
#include "platform/thumbnails/kivo_feedback_images.h"

namespace kivo {

SortingFlights::SortingFlights(const SortingCoordinates& coords, std::function<bool()> busy,
                               const Followed<QuickMoveFeature>& tray, QObject* parent)
    : QObject(parent), coords_(coords), busy_(std::move(busy)), tray_(tray) {}

QString SortingFlights::landedProjectText() const {
    return landedProject_ ? uuidText(*landedProject_) : QString();
}

void SortingFlights::prepare(const FileRecord& file, const Uuid& project) {
    const auto frame = coords_.folderFrames.find(project);
    if (frame == coords_.folderFrames.end() || coords_.deckBounds.isEmpty()) {
        return;
    }
    pendingFlight_ = SortingFlight{newUuid(),
                                   file.id(),
                                   project,
                                   coords_.deckBounds.center(),
                                   frame->second.center(),
                                   KivoFeedbackImages::image(file.fingerprint())};
    Q_EMIT pendingFlightChanged();
}

void SortingFlights::selectionFlightIfReady() {
    if (!pendingFlight_ || !tray_) {
        return;
    }
    switch (SortingRules::flightStep(pendingFlight_->sourceID, tray_->plan(), tray_->checks(), busy_())) {
    case SortingRules::FlightStep::start:
        flight_ = std::move(pendingFlight_);
        landedProject_ = flight_->projectID;
        pendingFlight_.reset();
        Q_EMIT flightChanged();
        Q_EMIT pendingFlightChanged();
        break;
    case SortingRules::FlightStep::keep:
        break;
    case SortingRules::FlightStep::drop:
        pendingFlight_.reset();
        Q_EMIT pendingFlightChanged();
        break;
    }
}

void SortingFlights::landing(const QString& flightID) {
    if (!flight_ || uuidText(flight_->id) != flightID) {
        return;
    }
    flight_.reset();
    landedProject_.reset();
    Q_EMIT flightChanged();
}

SortingFlightFrame SortingFlights::frame(QPointF start, QPointF end, double progress, bool reduceMotion) const {
    const SortingReviewRules::FlightFrame frame = SortingReviewRules::flightFrame(start, end, progress, reduceMotion);
    return {frame.centre.x(), frame.centre.y(), frame.rotation, frame.scale, frame.opacity};
}

} // namespace kivo

#include "moc_sorting_flights.cpp"
