pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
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
    // The studio keeps its one size. A screen with less room than that (1024 × 600) has the sheet as
    // tall as it leaves and the studio scrolled within it, as every sheet does, so that its lower rows
    // and its buttons can still be reached.
    readonly property real studioHeight: 690
    // The most height the sheet may take: what the screen leaves it.
    property real roomHeight: availableHeight
    readonly property real shownHeight: Math.min(studioHeight, roomHeight)
    width: 930
    height: shownHeight
    minimumWidth: 930
    maximumWidth: 930
    minimumHeight: shownHeight
    maximumHeight: shownHeight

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

    // The content, made for each studio. Scrolled by the wheel and the bar, never by a drag: a drag
    // inside the studio moves its stickers.
    Flickable {
        id: scroller
        objectName: "stickerStudioScroller"
        anchors.fill: parent
        contentWidth: width
        contentHeight: root.studioHeight
        interactive: false
        clip: true

        KivoWheelScroll {
            flickable: scroller
        }

        T.ScrollBar.vertical: KivoScrollBar {
            objectName: "stickerStudioScrollBar"
        }

        Repeater {
            model: root.studio ? [root.studio] : []

            FolderStickerStudioView {
                required property StickerStudio modelData

                width: root.width
                height: root.studioHeight
                cardSwapInterval: root.cardSwapInterval
                studio: modelData
                onCloseRequested: root.close()
            }
        }
    }
}
