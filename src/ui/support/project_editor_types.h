#pragma once

// The project editor's working copy as views know it (src/app/pages).

#include "app/pages/project_editor_model.h"

#include <QtQml/qqml.h>

namespace kivo {

// Each editor sheet makes its own.
struct ProjectEditorModelForeign {
    Q_GADGET
    QML_FOREIGN(kivo::ProjectEditorModel)
    QML_NAMED_ELEMENT(ProjectEditorModel)
};

} // namespace kivo
