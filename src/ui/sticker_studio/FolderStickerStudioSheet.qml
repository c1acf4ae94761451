pragma ComponentBehavior: Bound

import QtQuick
import Kivo

// The sticker studio sheet for one project, over the window it is declared in. Each showing makes a
// new studio for `project` and takes its design once more; however the sheet goes ("Lưu & Đóng",
// the window's close button, Escape, the close after a successful apply), the design is saved once
// for that leaving, and the studio goes with it.
KivoSheet {
    id: root

    required property KivoViewModel viewModel
    // A project row, or a Project value (an editor's unsaved copy).
    property var project: null
    // Seconds between two turns of the side panel's card stack.
    property real cardSwapInterval: 3.5

    // The open studio; null while the sheet is hidden.
    property StickerStudio studio: null

    objectName: "FolderStickerStudioSheet"
    title: "Folder Sticker Studio" // Untranslated: the sticker studio's name.
    width: 930
    height: 690
    minimumWidth: 930
    maximumWidth: 930
    minimumHeight: 690
    maximumHeight: 690

    onVisibleChanged: {
        if (visible) {
            // A studio of an earlier showing that is still about to go goes now.
            dropStudio()
            studio = studioFactory.createObject(root)
            studio.startWith(root.project)
            // A project that is gone has already closed the sheet again.
            if (studio && visible)
                studio.onAppear()
        } else if (studio) {
            studio.autoPersistStickers()
            // Later: the leaving may have been asked for from inside the studio.
            Qt.callLater(root.releaseStudio)
        }
    }

    function releaseStudio() {
        if (!visible)
            dropStudio()
    }

    function dropStudio() {
        if (studio === null)
            return
        const gone = studio
        studio = null
        gone.destroy()
        // What its pictures took goes back to the system once it has gone.
        PageMemory.pageGone()
    }

    Component {
        id: studioFactory
        StickerStudio {
            viewModel: root.viewModel
            onCloseRequested: root.close()
        }
    }

    // The content, made for each studio.
    Repeater {
        model: root.studio ? [root.studio] : []

        FolderStickerStudioView {
            required property StickerStudio modelData

            width: root.width
            height: root.height
            cardSwapInterval: root.cardSwapInterval
            studio: modelData
            onCloseRequested: root.close()
        }
    }
}
