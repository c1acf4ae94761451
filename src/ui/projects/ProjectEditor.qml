pragma ComponentBehavior: Bound
import QtQuick
import Kivo

// The sheet in which the user edits one project (ProjectEditorForm over a working copy of its own).
// Each showing loads the project afresh. "Lưu" hands the copy to the view model and closes the
// sheet; "Hủy", Escape and the window's close button drop it.
KivoSheet {
    id: root

    required property KivoViewModel viewModel
    // The project to edit, its id as text.
    property string projectId
    // The banner that leads to the sticker studio is shown only when the owner can open one.
    property bool stickerStudioAvailable: false
    readonly property alias editor: editor

    // The banner was pressed: the sheet has closed unsaved, and `copy` is the working copy (a Project).
    signal openStickerStudio(var copy)

    objectName: "ProjectEditor"
    title: editor.name
    width: 560
    // As tall as the form, up to what a laptop's screen 768 high leaves beside its panels and the
    // sheet's frame, and to what this screen has room for; the form scrolls the rest above its pinned
    // buttons. It opened as tall as any screen allowed, 836 on one 900 high.
    height: Math.min(form.contentHeight, 680, root.availableHeight)

    // Every showing starts at the top, where the folder preview is, whatever the last one scrolled to.
    onVisibleChanged: {
        if (visible) {
            editor.load()
            form.showTop()
        }
    }

    ProjectEditorState {
        id: editor
        viewModel: root.viewModel
        projectId: root.projectId
    }

    ProjectEditorForm {
        id: form
        anchors.fill: parent
        editor: editor
        stickerStudioAvailable: root.stickerStudioAvailable
        onCloseRequested: root.close()
        onStickerStudioRequested: copy => {
            root.close()
            root.openStickerStudio(copy)
        }
    }
}
