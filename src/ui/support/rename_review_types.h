#pragma once

// The rename sheet's state as views know it (src/app/pages/rename_review).

#include "app/pages/rename_review/rename_review.h"
#include "app/pages/rename_review/rename_review_state.h"

#include <QtQml/qqml.h>

namespace kivo {

// The history page's rename sheet makes its own and gives it the view model.
struct RenameReviewStateForeign {
    Q_GADGET
    QML_FOREIGN(kivo::RenameReviewState)
    QML_NAMED_ELEMENT(RenameReviewState)
};

// The parts the rename sheet's fields start from: `review.initialParts().job`.
struct RenameReviewPartsForeign {
    Q_GADGET
    QML_FOREIGN(kivo::RenameReview::Parts)
    QML_VALUE_TYPE(renameParts)
    QML_UNCREATABLE("Parts come from the rename sheet's state.")
};

} // namespace kivo
