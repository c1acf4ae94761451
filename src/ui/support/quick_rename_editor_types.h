#pragma once

// The quick rename editor's state as views know it (src/app/pages/quick_rename_editor).

#include "app/pages/quick_rename_editor/quick_rename_editor_state.h"

#include <QtQml/qqml.h>

namespace kivo {

// Each rename editor makes its own and gives it the view model, the file and the project.
struct QuickRenameEditorStateForeign {
    Q_GADGET
    QML_FOREIGN(kivo::QuickRenameEditorState)
    QML_NAMED_ELEMENT(QuickRenameEditorState)
};

} // namespace kivo
