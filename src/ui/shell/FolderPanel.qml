pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Qt.labs.folderlistmodel
import Kivo

// The panel in which the user picks one folder, over the window that asked for it. It opens in
// `currentFolder` and lists its folders: a click marks one, a second click on it or a click beside
// the rows lets it go, a double click opens it. The folder that will be chosen is the marked one,
// else the open one, and the line above the buttons names it in full, so the default button (the
// action's own title) never grants a folder the user did not see. The action's message heads the
// panel. The application waits for its `reply` and then reads `result` and `selectedFolder`.
//
// With `picksFiles` it picks one file instead (`selectedFile`): the list shows the folders, which a
// click opens, and the files that pass `nameFilters` (Qt's form, "Ảnh (*.png *.jpg)"), each with its
// size; a click marks a file, a double click chooses it, and the default button waits for a marked
// file. Long names are cut in their middle, where both their start and their extension stay.
//
// A double click acts only where both its clicks landed on the same row: the first click on a folder
// opens it at once, so the second lands on whatever row the new folder put under the pointer, and
// that row must neither be chosen nor opened.
T.Popup {
    id: root

    // Set by the application: the window the panel sits in, the action's message and title, and the
    // folders it starts in and goes back to with the home button.
    property var parentWindow
    // Told once the panel has been answered, either way.
    required property PanelAnswer reply
    property string title
    property string acceptLabel
    property string rejectLabel: "Hủy"
    property url currentFolder
    // Without a home of its own, the folder the panel opened in.
    property url homeFolder

    property bool picksFiles: false
    property var nameFilters: []

    // The folder marked in the list; empty while none is.
    property string markedFolder: ""
    readonly property url selectedFolder: markedFolder !== "" ? markedFolder : currentFolder
    // The file marked in the list, when the panel picks files; empty while none is.
    property string markedFile: ""
    readonly property url selectedFile: markedFile
    readonly property string selectedPath: picksFiles ? localPath(selectedFile) : localPath(selectedFolder)
    // 1 once accepted, 0 otherwise.
    property int result: 0
    property bool answered: false
    // The row the last click landed on, while it is still listed: the first half of a double click.
    property string clickedRow: ""

    signal accepted()
    signal rejected()

    // The local path of a file address: its percent escapes decoded, one component at a time.
    function localPath(address: url): string {
        const text = String(address)
        if (!text.startsWith("file://"))
            return ""
        const path = text.substring(7).split("/").map(decodeURIComponent).join("/")
        return path === "" ? "/" : path
    }
    function parentOf(address: url): string {
        const text = String(address).replace(/\/+$/, "")
        const cut = text.lastIndexOf("/")
        return cut <= "file://".length ? "file:///" : text.substring(0, cut)
    }
    // The name patterns of Qt's filters: what stands in each filter's parentheses.
    function patternsOf(filters: var): var {
        const patterns = []
        for (const filter of filters) {
            const inside = /\(([^)]*)\)/.exec(filter)
            for (const pattern of (inside ? inside[1] : filter).split(/\s+/)) {
                if (pattern !== "")
                    patterns.push(pattern)
            }
        }
        return patterns
    }
    function browse(folder: url) {
        markedFolder = ""
        markedFile = ""
        clickedRow = ""
        currentFolder = folder
    }
    function mark(folder: url) {
        markedFolder = markedFolder === String(folder) ? "" : String(folder)
    }
    function markFile(file: url) {
        markedFile = markedFile === String(file) ? "" : String(file)
    }
    function accept() {
        if (picksFiles && markedFile === "")
            return
        answer(1)
    }
    function reject() {
        answer(0)
    }
    function answer(code: int) {
        if (answered)
            return
        answered = true
        result = code
        close()
        if (code === 1)
            accepted()
        else
            rejected()
        reply.given()
    }

    objectName: "folderPanel"
    parent: parentWindow ? parentWindow.contentItem : null
    anchors.centerIn: parent
    width: parent ? Math.min(640, parent.width - 32) : 640
    height: parent ? Math.min(540, parent.height - 32) : 540
    modal: true
    focus: true
    padding: 20
    closePolicy: T.Popup.CloseOnEscape
    // Escape, or anything else that closes the panel without a button, is a cancel.
    onClosed: reject()
    Component.onCompleted: {
        if (String(homeFolder) === "")
            homeFolder = currentFolder
    }

    T.Overlay.modal: Rectangle {
        color: KivoPalette.withAlpha(KivoPalette.ink, 0.18)
    }

    background: Item {
        KivoShadow {
            anchors.fill: parent
            radius: 18
            blur: 16
            offsetY: 8
            strength: 0.07
        }
        Rectangle {
            anchors.fill: parent
            radius: 18
            color: KivoPalette.card
            border.width: 1
            border.color: KivoPalette.withAlpha(KivoPalette.accent, 0.07)
        }
    }

    FolderListModel {
        id: folders
        folder: root.currentFolder
        showFiles: root.picksFiles
        nameFilters: root.patternsOf(root.nameFilters)
        showDirsFirst: true
        sortCaseSensitive: false
    }

    // The panel's own content, filling the space inside its padding.
    ColumnLayout {
        anchors.fill: parent
        spacing: 12

        Text {
            objectName: "panelTitle"
            Layout.fillWidth: true
            text: root.title
            textFormat: Text.PlainText
            color: KivoPalette.primary
            font: KivoFonts.rounded(14, Font.Bold)
            wrapMode: Text.Wrap
            visible: text !== ""
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 6

            KivoSoftButton {
                objectName: "upButton"
                symbol: "arrow.up"
                enabled: root.localPath(root.currentFolder) !== "/"
                Accessible.name: "Lên một cấp"
                onClicked: root.browse(root.parentOf(root.currentFolder))
            }
            KivoSoftButton {
                objectName: "homeButton"
                symbol: "house"
                Accessible.name: "Thư mục nhà"
                onClicked: root.browse(root.homeFolder)
            }
            Text {
                objectName: "openFolder"
                Layout.fillWidth: true
                text: NameElision.whole(root.localPath(root.currentFolder))
                textFormat: Text.PlainText
                color: KivoPalette.ink
                font: KivoFonts.plain(13, Font.Medium)
                elide: Text.ElideLeft
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.fillHeight: true
            radius: 12
            color: KivoPalette.withAlpha(KivoPalette.ink, 0.03)
            border.width: 1
            border.color: KivoPalette.withAlpha(KivoPalette.ink, 0.08)

            ListView {
                id: list
                objectName: "folderList"
                anchors.fill: parent
                anchors.margins: 4
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: folders

                // A click beside the rows (the rows take their own) lets the marked one go.
                TapHandler {
                    onTapped: {
                        root.markedFolder = ""
                        root.markedFile = ""
                        root.clickedRow = ""
                    }
                }

                delegate: T.ItemDelegate {
                    id: row

                    required property string fileName
                    required property url fileUrl
                    required property bool fileIsDir
                    required property double fileSize

                    readonly property bool marked: root.markedFolder === String(fileUrl)
                                                   || root.markedFile === String(fileUrl)

                    objectName: fileIsDir ? "folderRow" : "fileRow"
                    width: ListView.view.width - (scrollBar.visible ? scrollBar.width : 0)
                    implicitHeight: 34
                    leftPadding: 10
                    rightPadding: 10
                    Accessible.name: fileName
                    Accessible.selected: marked
                    onClicked: {
                        // Set first: opening a folder forgets it again.
                        root.clickedRow = String(fileUrl)
                        if (!fileIsDir)
                            root.markFile(fileUrl)
                        else if (root.picksFiles)
                            root.browse(fileUrl)
                        else
                            root.mark(fileUrl)
                    }
                    onDoubleClicked: {
                        if (root.clickedRow !== String(fileUrl))
                            return
                        if (fileIsDir) {
                            root.browse(fileUrl)
                        } else {
                            root.markedFile = String(fileUrl)
                            root.accept()
                        }
                    }

                    background: Rectangle {
                        radius: 8
                        color: row.marked ? KivoPalette.withAlpha(KivoPalette.accent, 0.16)
                                          : row.hovered ? KivoPalette.withAlpha(KivoPalette.accent, 0.06)
                                                        : "transparent"
                    }
                    contentItem: RowLayout {
                        spacing: 8

                        KivoSymbol {
                            name: row.fileIsDir ? "folder.fill" : "doc.fill"
                            color: row.fileIsDir ? KivoPalette.accent : KivoPalette.secondary
                            size: 15
                        }
                        KivoNameText {
                            objectName: "rowName"
                            Layout.fillWidth: true
                            text: row.fileName
                            color: KivoPalette.ink
                            font: KivoFonts.plain(13, row.marked ? Font.DemiBold : Font.Normal)
                        }
                        Text {
                            objectName: "rowSize"
                            visible: !row.fileIsDir
                            text: Translator.fileText(row.fileSize)
                            textFormat: Text.PlainText
                            color: KivoPalette.secondary
                            font: KivoFonts.plain(11)
                        }
                    }
                }

                T.ScrollBar.vertical: T.ScrollBar {
                    id: scrollBar
                    policy: T.ScrollBar.AlwaysOn
                    visible: size < 1
                    padding: 2
                    implicitWidth: 10
                    contentItem: Rectangle {
                        implicitWidth: 6
                        radius: width / 2
                        color: KivoPalette.withAlpha(KivoPalette.ink, 0.28)
                    }
                }
            }
        }

        // Exactly the folder the default button grants.
        RowLayout {
            Layout.fillWidth: true
            spacing: 6

            Text {
                text: "Sẽ chọn:"
                textFormat: Text.PlainText
                color: KivoPalette.secondary
                font: KivoFonts.plain(12)
            }
            Text {
                objectName: "chosenFolder"
                Layout.fillWidth: true
                text: NameElision.whole(root.selectedPath)
                textFormat: Text.PlainText
                color: KivoPalette.ink
                font: KivoFonts.plain(12, Font.DemiBold)
                elide: Text.ElideMiddle
            }
        }

        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: 8

            KivoSoftButton {
                objectName: "cancelButton"
                text: root.rejectLabel
                onClicked: root.reject()
            }
            KivoPrimaryButton {
                objectName: "acceptButton"
                // Without a title of the action's own, the panel's plain one.
                text: root.acceptLabel !== "" ? root.acceptLabel : "Mở"
                enabled: !root.picksFiles || root.markedFile !== ""
                onClicked: root.accept()
            }
        }
    }
}
