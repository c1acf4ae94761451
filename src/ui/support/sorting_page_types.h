#pragma once

// The sorting page and its parts as views know them (src/app/pages/sorting).

#include "app/pages/sorting/sorting_page.h"

#include <QtQml/qqml.h>

namespace kivo {

// The sorting page makes its own and gives it the view model.
struct SortingPageForeign {
    Q_GADGET
    QML_FOREIGN(kivo::SortingPage)
    QML_NAMED_ELEMENT(SortingPage)
};

// The sorting page's parts, each handed to the view that shows it.
struct SortingHeaderForeign {
    Q_GADGET
    QML_FOREIGN(kivo::SortingHeader)
    QML_NAMED_ELEMENT(SortingHeader)
    QML_UNCREATABLE("Parts belong to the sorting page.")
};
struct SortingPillsForeign {
    Q_GADGET
    QML_FOREIGN(kivo::SortingPills)
    QML_NAMED_ELEMENT(SortingPills)
    QML_UNCREATABLE("Parts belong to the sorting page.")
};
struct SortingEmptyDeckForeign {
    Q_GADGET
    QML_FOREIGN(kivo::SortingEmptyDeck)
    QML_NAMED_ELEMENT(SortingEmptyDeck)
    QML_UNCREATABLE("Parts belong to the sorting page.")
};
struct SortingCardForeign {
    Q_GADGET
    QML_FOREIGN(kivo::SortingCard)
    QML_NAMED_ELEMENT(SortingCard)
    QML_UNCREATABLE("Parts belong to the sorting page.")
};
struct SortingSubfolderForeign {
    Q_GADGET
    QML_FOREIGN(kivo::SortingSubfolder)
    QML_NAMED_ELEMENT(SortingSubfolder)
    QML_UNCREATABLE("Parts belong to the sorting page.")
};
struct SortingShelfForeign {
    Q_GADGET
    QML_FOREIGN(kivo::SortingShelf)
    QML_NAMED_ELEMENT(SortingShelf)
    QML_UNCREATABLE("Parts belong to the sorting page.")
};
struct SortingTrashForeign {
    Q_GADGET
    QML_FOREIGN(kivo::SortingTrash)
    QML_NAMED_ELEMENT(SortingTrash)
    QML_UNCREATABLE("Parts belong to the sorting page.")
};
struct SortingFlightsForeign {
    Q_GADGET
    QML_FOREIGN(kivo::SortingFlights)
    QML_NAMED_ELEMENT(SortingFlights)
    QML_UNCREATABLE("Parts belong to the sorting page.")
};
struct SortingReviewForeign {
    Q_GADGET
    QML_FOREIGN(kivo::SortingReview)
    QML_NAMED_ELEMENT(SortingReview)
    QML_UNCREATABLE("Parts belong to the sorting page.")
};
struct SortingChecksForeign {
    Q_GADGET
    QML_FOREIGN(kivo::SortingChecks)
    QML_NAMED_ELEMENT(SortingChecks)
    QML_UNCREATABLE("Parts belong to the sorting page.")
};

// The card flying into its tile, and one moment of its flight: `flights.flight.image`.
struct SortingFlightForeign {
    Q_GADGET
    QML_FOREIGN(kivo::SortingFlight)
    QML_VALUE_TYPE(sortingFlight)
    QML_UNCREATABLE("Flights belong to the sorting page.")
};
struct SortingFlightFrameForeign {
    Q_GADGET
    QML_FOREIGN(kivo::SortingFlightFrame)
    QML_VALUE_TYPE(sortingFlightFrame)
    QML_UNCREATABLE("Flight frames belong to the sorting page.")
};

} // namespace kivo
