import QtQuick
import QtQuick.Templates as T
import Kivo

// The small tile at the head of the sidebar: the application's icon. A click opens the studio; one
// file of this computer dropped on it goes to the sorting feature, which pins it on the overview page
// so that its project can be chosen. While a drag that carries a file is over it, a violet outline
// shows. What a drop comes to (two files, a busy moment, a web address) is the feature's to say.
T.AbstractButton {
    id: root

    required property PageNavigation navigation
    // Takes the file dropped.
    required property SortingFeature sorting
    required property bool busy
    // A drag with a file is over the tile.
    readonly property bool targeted: dropArea.containsDrag

    // Whether a drag offers at least one file of this computer.
    function offersFile(urls: var): bool {
        for (let i = 0; i < urls.length; ++i) {
            if (String(urls[i]).startsWith("file:"))
                return true
        }
        return false
    }

    objectName: "PipDropTarget"
    implicitWidth: 38
    implicitHeight: 38
    padding: 0
    background: null
    Accessible.name: "Alien: mở Công cụ hoặc nhận tệp"
    onClicked: root.navigation.pageName = "Studio"

    contentItem: Item {
        Image {
            anchors.fill: parent
            source: "qrc:/Kivo/assets/MenuBarIcon.svg"
            sourceSize.width: 76
            sourceSize.height: 76
            fillMode: Image.PreserveAspectFit
            smooth: true
        }
        Rectangle {
            objectName: "dropOutline"
            anchors.fill: parent
            radius: 12
            color: "transparent"
            border.width: 2
            border.color: root.targeted ? KivoPalette.violet : "transparent"
        }
    }

    DropArea {
        id: dropArea
        anchors.fill: parent
        keys: ["text/uri-list"]
        onEntered: drag => drag.accepted = root.offersFile(drag.urls)
        onDropped: drop => {
            // The drag source learns at once whether the tile takes a single file; what becomes of
            // it, and every text about it, is the feature's.
            const taken = drop.urls.length === 1 && !root.busy
            root.sorting.dropUrls(drop.urls)
            if (taken)
                drop.accept(Qt.CopyAction)
        }
    }
    KivoToolTip {
        objectName: "tip"
        text: "Mở Công cụ, hoặc thả một tệp để chọn dự án"
    }

    KivoFocusRing {
        shown: parent.visualFocus
    }
}
