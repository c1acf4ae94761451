#pragma once

// The plan sheet's state as views know it (src/app/pages/plan_review).

#include "app/pages/plan_review/plan_review_state.h"

#include <QtQml/qqml.h>

namespace kivo {

// Each plan sheet makes its own and gives it the view model.
struct PlanReviewStateForeign {
    Q_GADGET
    QML_FOREIGN(kivo::PlanReviewState)
    QML_NAMED_ELEMENT(PlanReviewState)
};

// What a plan sheet's rows hand back to its state: `review.currentName(review.names, …)`.
struct PlanTypedNamesForeign {
    Q_GADGET
    QML_FOREIGN(kivo::PlanTypedNames)
    QML_VALUE_TYPE(planTypedNames)
    QML_UNCREATABLE("Typed names belong to the plan sheet's state.")
};

} // namespace kivo
