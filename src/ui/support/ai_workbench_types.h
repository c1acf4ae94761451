#pragma once

// The online-AI tool's state as views know it (src/app/pages/ai_workbench).

#include "app/pages/ai_workbench/ai_workbench_state.h"

#include <QtQml/qqml.h>

namespace kivo {

// The studio's online-AI tool makes one for each time it is shown and gives it the view model.
struct AIWorkbenchStateForeign {
    Q_GADGET
    QML_FOREIGN(kivo::AIWorkbenchState)
    QML_NAMED_ELEMENT(AIWorkbenchState)
};

} // namespace kivo
