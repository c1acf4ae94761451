pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Kivo

// The projects page: a searchable grid of the projects' folders, the one-line form that makes a new
// project, and each project's menu. A click on a tile opens the project's timeline in the studio.
// The page keeps only its view state; projects change through the projects feature. While an action
// runs, everything but the sheets and the trash confirmation is disabled.
KivoPage {
    id: root

    required property KivoViewModel viewModel

    property string search
    property string name
    property bool showCreate: false
    property bool showArchived: false
    // The id of the project in the edit sheet, empty for none.
    property string editingId
    // The project in the sticker studio sheet (a row, or the editor's copy); null for none.
    property var stickerStudioProject: null
    // The row of the project offered for the Trash; null for none.
    property var trashCandidate: null
    // What the menu's last change of a folder's look in the file manager did, and to which project;
    // empty for none, and once the user has read it.
    property string folderNotice
    property string folderNoticeProject

    readonly property bool busy: viewModel.busy
    // Makes, styles and trashes the projects.
    readonly property ProjectsFeature projects: viewModel.projects
    // Chooses where the projects live, from the empty page.
    readonly property SettingsFeature settings: viewModel.settings
    readonly property alias listing: listing
    readonly property alias grid: grid

    objectName: "ProjectsView"

    function open(projectId: string) {
        if (root.busy)
            return
        root.viewModel.studioProjectIDText = projectId
        root.viewModel.studioSectionName = "Timeline"
        root.viewModel.navigation.pageName = "Studio"
    }

    // The grid's cell at `index` (its openMenu() opens the tile's menu); null while it is not built.
    function cellAt(index: int): var {
        return grid.itemAtIndex(index)
    }

    function create() {
        if (!listing.canCreate(root.name))
            return
        root.projects.create(root.name, [])
        root.name = ""
        root.showCreate = false
    }

    onEditingIdChanged: {
        if (editingId === "")
            return
        editorSheet.projectId = editingId
        editorSheet.show()
    }
    onStickerStudioProjectChanged: {
        if (stickerStudioProject !== null)
            studioSheet.show()
    }

    ProjectsPageList {
        id: listing
        viewModel: root.viewModel
        search: root.search
        showArchived: root.showArchived
    }

    ColumnLayout {
        id: content
        anchors.fill: parent
        anchors.margins: 24
        spacing: 18
        enabled: !root.busy

        RowLayout {
            Layout.fillWidth: true
            spacing: 12

            KivoPageHeader {
                objectName: "pageHeader"
                Layout.fillWidth: true
                title: "Dự án"
            }
            KivoPrimaryButton {
                objectName: "newProjectButton"
                text: "Dự án mới"
                symbol: "plus"
                onClicked: root.showCreate = !root.showCreate
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 12

            KivoSearchField {
                id: searchField
                objectName: "searchField"
                Layout.fillWidth: true
                placeholder: "Tìm dự án…"
                text: root.search
                onTextChanged: root.search = text
            }
            KivoCheckBox {
                objectName: "archivedBox"
                text: "Đã lưu trữ"
                checked: root.showArchived
                onToggleRequested: checked => root.showArchived = checked
            }
        }

        CalmSurface {
            objectName: "createRow"
            Layout.fillWidth: true
            visible: root.showCreate
            tone: CalmTone.Sky
            padding: 16

            contentItem: RowLayout {
                spacing: 10

                KivoTextField {
                    // "Dự án mới" opens the row to type the name in at once.
                    readonly property bool shown: root.showCreate

                    objectName: "nameField"
                    Layout.fillWidth: true
                    placeholderText: "Tên dự án mới"
                    text: root.name
                    onTextEdited: root.name = text
                    // Return only ends the editing: a project is made by "Tạo" alone.
                    onAccepted: focus = false
                    onShownChanged: {
                        if (shown)
                            forceActiveFocus()
                    }
                }
                KivoPrimaryButton {
                    objectName: "createButton"
                    text: "Tạo"
                    enabled: listing.canCreate(root.name)
                    onClicked: root.create()
                }
                KivoSoftButton {
                    objectName: "cancelCreateButton"
                    text: "Hủy"
                    onClicked: root.showCreate = false
                }
            }
        }

        // Said on the page, since the change shows only in the file manager.
        CalmSurface {
            objectName: "folderNotice"
            Layout.fillWidth: true
            visible: root.folderNotice !== ""
            tone: root.folderNotice.startsWith("✓") ? CalmTone.Sky : CalmTone.Rose
            padding: 12

            contentItem: RowLayout {
                spacing: 10

                KivoSymbol {
                    Layout.alignment: Qt.AlignVCenter
                    name: "paintbrush"
                    color: KivoPalette.primary
                    size: 14
                }
                Text {
                    objectName: "folderNoticeText"
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignVCenter
                    text: root.folderNoticeProject + " · " + root.folderNotice
                    textFormat: Text.PlainText
                    color: KivoPalette.ink
                    font: KivoFonts.plain(12, Font.DemiBold)
                    wrapMode: Text.Wrap
                }
                KivoSoftButton {
                    objectName: "dismissFolderNotice"
                    Layout.alignment: Qt.AlignVCenter
                    text: "Đã hiểu"
                    onClicked: root.folderNotice = ""
                }
            }
        }

        Item {
            id: gridArea
            Layout.fillWidth: true
            Layout.fillHeight: true

            readonly property int columns: listing.columnsFor(width)
            // Equal flexible columns of 140 to 190 points with 22 after each, from the leading edge.
            readonly property real columnWidth: Math.max(140, Math.min(190, (width - 22 * (columns - 1)) / columns))

            ColumnLayout {
                objectName: "emptyState"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 40
                spacing: 12
                visible: listing.count === 0

                KivoSymbol {
                    Layout.alignment: Qt.AlignHCenter
                    name: "folder.badge.questionmark"
                    color: KivoPalette.mint
                    size: 38
                }
                Text {
                    objectName: "emptyTitle"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: root.search === "" ? "Chưa có dự án nào" : "Không tìm thấy dự án"
                    textFormat: Text.PlainText
                    color: KivoPalette.primary
                    font: KivoFonts.plain(15, Font.DemiBold)
                    wrapMode: Text.Wrap
                }
                KivoSoftButton {
                    objectName: "chooseHomeButton"
                    Layout.alignment: Qt.AlignHCenter
                    text: "Chọn thư mục chứa các dự án"
                    visible: root.search === ""
                    onClicked: root.settings.chooseFolderFor("projectHome", "")
                }
            }

            GridView {
                id: grid
                z: -1
                objectName: "projectGrid"
                anchors.left: parent.left
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                // Each cell carries the 22 points after its column; the last column's gap may reach
                // past the area, into the page's margin, so that every column fits.
                width: Math.max(parent.width, gridArea.columns * cellWidth)
                clip: true
                model: listing.rows
                cellWidth: gridArea.columnWidth + 22
                // The tile's picture keeps 1.14 : 1 inside its margins; 24 between rows.
                cellHeight: (gridArea.columnWidth - 12) / 1.14 + 16 + 24
                boundsBehavior: Flickable.StopAtBounds
                keyNavigationEnabled: true
                // Kept as a property for tests and for the window: how many columns the grid shows.
                readonly property int columns: gridArea.columns

                T.ScrollBar.vertical: T.ScrollBar {
                    id: scrollBar
                    implicitWidth: 8
                    policy: T.ScrollBar.AsNeeded
                    contentItem: Rectangle {
                        implicitWidth: 6
                        radius: 3
                        visible: scrollBar.size < 1
                        color: KivoPalette.withAlpha(KivoPalette.ink, 0.25)
                        opacity: scrollBar.active ? 1 : 0.4
                    }
                }

                delegate: Item {
                    id: cell

                    required property string id
                    required property string name
                    required property string folder
                    required property string folderColor
                    required property string folderSymbol
                    required property string status
                    required property var artwork
                    required property bool artworkFull
                    readonly property var row: ({
                        id: cell.id, name: cell.name, folder: cell.folder, folderColor: cell.folderColor,
                        folderSymbol: cell.folderSymbol, status: cell.status, artwork: cell.artwork,
                        artworkFull: cell.artworkFull
                    })

                    function openMenu() {
                        tileMenu.open()
                    }

                    width: gridArea.columnWidth
                    height: grid.cellHeight - 24

                    KivoPressButton {
                        id: tileButton
                        objectName: "tile:" + cell.name
                        anchors.fill: parent
                        leftPadding: 6
                        rightPadding: 6
                        topPadding: 10
                        bottomPadding: 6
                        hoverEnabled: true
                        Accessible.role: Accessible.Button
                        Accessible.name: "Mở job " + cell.name
                        onClicked: root.open(cell.id)

                        contentItem: ProjectFolderTile {
                            viewModel: root.viewModel
                            project: cell.row
                        }
                    }

                    T.AbstractButton {
                        id: menuButton
                        objectName: "menu:" + cell.name
                        anchors.top: parent.top
                        anchors.right: parent.right
                        anchors.margins: 10
                        padding: 0
                        implicitWidth: 22
                        implicitHeight: 22
                        Accessible.role: Accessible.ButtonMenu
                        Accessible.name: "Tùy chọn " + cell.name
                        onClicked: tileMenu.open()

                        background: Rectangle {
                            radius: width / 2
                            color: KivoPalette.ink
                            opacity: menuButton.pressed ? 0.75 : 1
                            border.width: menuButton.visualFocus ? 2 : 0
                            border.color: KivoPalette.accent
                        }
                        contentItem: Item {
                            KivoSymbol {
                                anchors.centerIn: parent
                                name: "ellipsis.circle.fill"
                                color: "white"
                                size: 14
                            }
                        }

                        ProjectTileMenu {
                            id: tileMenu
                            objectName: "tileMenu"
                            y: menuButton.height + 4
                            onStickerStudioPicked: root.stickerStudioProject = cell.row
                            onEditPicked: root.editingId = cell.id
                            onRestylePicked: {
                                root.folderNoticeProject = cell.name
                                root.folderNotice = root.projects.restyleFolder(cell.id)
                            }
                            onResetIconPicked: {
                                root.folderNoticeProject = cell.name
                                root.folderNotice = root.projects.resetIcon(cell.id)
                            }
                            onTakeColorPicked: root.projects.takeFolderColor(cell.id)
                            onShowFolderPicked: root.projects.showFolder(cell.id)
                            onTrashPicked: root.trashCandidate = cell.row
                        }

                        KivoFocusRing {
                            shown: parent.visualFocus
                        }
                    }
                }
            }
        }

        Text {
            objectName: "countLine"
            text: listing.count + " job"
            textFormat: Text.PlainText
            color: KivoPalette.secondary
            font: KivoFonts.plain(11)
        }
    }

    // Outside the disabled content: the sheets and the confirmation stay usable while an action runs.
    ProjectEditor {
        id: editorSheet
        viewModel: root.viewModel
        stickerStudioAvailable: true
        onOpenStickerStudio: copy => {
            studioDelay.copy = copy
            studioDelay.restart()
        }
    }

    // The sticker studio opens once the edit sheet has gone.
    Timer {
        id: studioDelay

        property var copy

        interval: 200
        onTriggered: root.stickerStudioProject = copy
    }

    FolderStickerStudioSheet {
        id: studioSheet
        viewModel: root.viewModel
        project: root.stickerStudioProject
    }

    // However a sheet closes, its field becomes none.
    Connections {
        target: editorSheet

        function onVisibleChanged() {
            if (!editorSheet.visible)
                root.editingId = ""
        }
    }
    Connections {
        target: studioSheet

        function onVisibleChanged() {
            if (!studioSheet.visible)
                root.stickerStudioProject = null
        }
    }

    KivoAlert {
        objectName: "trashAlert"
        title: "Xóa cả thư mục job?"
        message: root.trashCandidate === null ? ""
                 : root.trashCandidate.name + "\n" + root.trashCandidate.folder + "\n" + DesktopTexts.projectTrashNote
        buttonText: "Chuyển cả job vào Thùng rác"
        cancelText: "Hủy"
        destructive: true
        // The view model drops a trash asked for while another action runs.
        buttonEnabled: !root.busy
        visible: root.trashCandidate !== null
        onAccepted: root.projects.trashById(root.trashCandidate.id)
        onClosed: root.trashCandidate = null
    }
}
