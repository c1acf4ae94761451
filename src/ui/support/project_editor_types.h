#pragma once

// The project editor's working copy as views know it (src/app/pages/project_editor).

#include "app/pages/project_editor/project_editor_state.h"

#include <QtQml/qqml.h>

namespace kivo {

// Each editor sheet makes its own.
struct ProjectEditorStateForeign {
    Q_GADGET
    QML_FOREIGN(kivo::ProjectEditorState)
    QML_NAMED_ELEMENT(ProjectEditorState)
};

} // namespace kivo
