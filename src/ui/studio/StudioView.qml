pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Kivo

// The tools page: one project's files (or the waiting files when none is chosen) and the tool the
// user picked for them. From the top: the header with the tool's title and the toolbox, the project
// strip, the folder row, the hint while a project's files are on their way, then the tool beside
// the preview pane with the engine's messages below the tool. The page's state lives exactly as long
// as the page is shown; coming on screen restores it from the session, leaving saves it.
KivoPage {
    id: root

    required property KivoViewModel viewModel

    readonly property alias page: studioPage
    // The notices above the tool: what the last start found, and a grouping done here.
    readonly property HistoryFeature history: viewModel.history
    readonly property GroupingFeature grouping: viewModel.grouping
    readonly property string section: viewModel.studioSectionName
    readonly property color activeProjectColor: ProjectColors.display(studioPage.activeFolderColor)
    readonly property bool showsPreview: StudioTools.showsPreview(section)
    // The widths of the tool area's two panes for its width W.
    readonly property real toolAreaWidth: toolArea.width
    readonly property real leftIdealWidth: Math.max(toolAreaWidth - 310, 300)
    readonly property real previewIdealWidth: Math.min(Math.max(0.29 * toolAreaWidth, 220), 300)
    readonly property real previewMaximumWidth: Math.min(Math.max(0.34 * toolAreaWidth, 220), 320)

    objectName: "StudioView"
    palette.highlight: root.activeProjectColor

    StudioPage {
        id: studioPage
        viewModel: root.viewModel
    }

    Component.onCompleted: studioPage.appear()
    Component.onDestruction: studioPage.disappear()

    ColumnLayout {
        objectName: "studioColumn"
        anchors.fill: parent
        spacing: 10
        enabled: !root.viewModel.busy

        // Header.
        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 14
            Layout.leftMargin: 14
            Layout.rightMargin: 14
            spacing: 10

            KivoPressButton {
                objectName: "backButton"
                visible: root.section !== "Timeline"
                Accessible.name: "Về tệp trong dự án"
                onClicked: root.viewModel.studioSectionName = "Timeline"

                contentItem: Rectangle {
                    implicitWidth: 36
                    implicitHeight: 36
                    radius: 18
                    color: "white"

                    KivoSymbol {
                        anchors.centerIn: parent
                        name: "arrow.left"
                        color: KivoPalette.ink
                        size: 15
                    }
                }
                KivoToolTip {
                    text: "Về tệp trong dự án"
                }
            }
            KivoSymbol {
                name: "sparkles"
                color: KivoPalette.ink
                size: 20
            }
            Text {
                objectName: "toolTitle"
                text: StudioTools.toolTitle(root.section)
                textFormat: Text.PlainText
                color: KivoPalette.ink
                font: KivoFonts.rounded(20, Font.Bold)
                Accessible.role: Accessible.Heading
            }
            Item {
                Layout.fillWidth: true
                Layout.minimumWidth: 8
            }
            KivoAdaptivePill {
                id: toolboxButton
                objectName: "toolboxButton"
                compact: true
                primary: true
                text: "Công cụ"
                symbol: "square.grid.2x2"
                onClicked: studioPage.showsTools = true

                KivoPopover {
                    objectName: "toolboxPopover"
                    width: 470
                    padding: 0
                    enabled: !root.viewModel.busy
                    visible: studioPage.showsTools
                    onClosed: studioPage.showsTools = false

                    StudioToolboxView {
                        objectName: "toolbox"
                        width: 470
                        selected: root.section
                        onChoose: section => studioPage.chooseTool(section)
                    }
                }
            }
        }

        // Project strip and folder row.
        ColumnLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 14
            Layout.rightMargin: 14
            spacing: 8

            RowLayout {
                Layout.fillWidth: true
                spacing: 10

                // The chips of the waiting files and of every project, made only where the strip
                // shows them: a user with hundreds of projects sees a dozen at a time.
                ListView {
                    id: strip
                    objectName: "projectStrip"

                    // Whether the strip still keeps the chosen chip in the middle: as the chips arrive
                    // and lay out, until the user moves the strip.
                    property bool followsChosen: true

                    // The row of the chosen project; -1 for the waiting files' chip, at the start.
                    function chosenIndex(): int {
                        return studioPage.projectID === "" ? -1 : root.viewModel.projectList.indexOf(studioPage.projectID)
                    }

                    // Brings the chosen chip to the middle, as far as the strip goes.
                    function centreChosen() {
                        const index = chosenIndex()
                        if (index >= 0)
                            positionViewAtIndex(index, ListView.Center)
                        // The start, with the waiting files' chip, and the end keep their room for a
                        // chip's hover.
                        const start = originX - leftMargin
                        contentX = index < 0 ? start
                                             : Math.max(start, Math.min(contentX, originX + contentWidth + rightMargin - width))
                    }

                    // Scrolls the least that shows the whole chosen chip, which grows as it is chosen,
                    // with room for its hover.
                    function showChosen() {
                        const index = chosenIndex()
                        if (index < 0) {
                            contentX = originX - leftMargin
                            return
                        }
                        // The list brings the chip in whole, then keeps the room for its hover.
                        positionViewAtIndex(index, ListView.Contain)
                        const chosen = itemAtIndex(index)
                        if (!chosen)
                            return
                        if (chosen.x - 5 < contentX)
                            contentX = Math.max(originX - leftMargin, chosen.x - 5)
                        else if (chosen.x + chosen.width + 5 > contentX + width)
                            contentX = chosen.x + chosen.width + 5 - width
                    }
                    // Keeps the chosen chip in sight once the chips have settled.
                    function follow() {
                        if (followsChosen)
                            centreChosen()
                        else
                            showChosen()
                    }

                    Layout.fillWidth: true
                    // A compact chip's 32 points, with room above and below for its lift and outline.
                    Layout.preferredHeight: 40
                    orientation: ListView.Horizontal
                    clip: true
                    spacing: 8
                    // Room on every side for a chip's hover growth and lift and its chosen outline, and
                    // at the start for the waiting files' chip.
                    leftMargin: 5 + looseChip.width + spacing
                    rightMargin: 5
                    boundsBehavior: Flickable.StopAtBounds
                    model: root.viewModel.projectList

                    Component.onCompleted: centreChosen()
                    // The strip narrows as the refresh button comes with a chosen project.
                    onWidthChanged: following.restart()
                    onCountChanged: following.restart()
                    onMovementStarted: followsChosen = false

                    KivoStripWheel {
                        flickable: strip
                        onScrolled: strip.followsChosen = false
                    }
                    KivoOnChange {
                        value: studioPage.projectID
                        onPerform: following.restart()
                    }
                    // Keeps the chosen chip in sight once the chips have settled after a change.
                    Timer {
                        id: following
                        interval: 0
                        onTriggered: strip.follow()
                    }

                    // The waiting files' chip stands before the projects' in the strip's content, in
                    // the room the start keeps for it.
                    ProjectColorPill {
                        id: looseChip
                        objectName: "chip_loose"
                        parent: strip.contentItem
                        x: strip.originX - strip.spacing - width
                        y: 4
                        title: "Tệp chưa sắp xếp"
                        symbol: "tray.fill"
                        color: KivoPalette.accent
                        selected: studioPage.projectID === ""
                        compact: true
                        onClicked: studioPage.selectProjectById("")
                    }
                    delegate: ProjectColorPill {
                        id: chip

                        required property string id
                        required property string name
                        required property string folderColor

                        objectName: "chip_" + chip.id
                        y: 4
                        title: chip.name
                        symbol: "folder.fill"
                        color: ProjectColors.display(chip.folderColor)
                        selected: studioPage.projectID === chip.id
                        compact: true
                        onClicked: studioPage.selectProjectById(chip.id)
                        onWidthChanged: {
                            if (chip.selected)
                                following.restart()
                        }
                    }
                }
                KivoAdaptivePill {
                    objectName: "refreshButton"
                    visible: studioPage.projectID !== ""
                    compact: true
                    symbol: "arrow.clockwise"
                    Accessible.name: "Làm mới tệp trong dự án"
                    onClicked: studioPage.refresh()

                    KivoToolTip {
                        text: "Làm mới tệp trong dự án"
                    }
                }
            }
            Flickable {
                id: folderRow
                objectName: "folderRow"
                Layout.fillWidth: true
                Layout.preferredHeight: folders.implicitHeight + 6
                visible: studioPage.projectID !== ""
                clip: true
                contentWidth: folders.implicitWidth + 4
                contentHeight: height
                flickableDirection: Flickable.HorizontalFlick
                boundsBehavior: Flickable.StopAtBounds

                KivoStripWheel {
                    flickable: folderRow
                }
                Row {
                    id: folders
                    x: 2
                    y: 3
                    spacing: 7

                    KivoSymbol {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "arrow.turn.down.right"
                        color: KivoPalette.secondary
                        size: 11
                        Accessible.ignored: true
                    }
                    ProjectColorPill {
                        objectName: "folder_all"
                        title: "Tất cả thư mục"
                        symbol: "square.grid.2x2"
                        color: root.activeProjectColor
                        selected: studioPage.folderPath === ""
                        compact: true
                        onClicked: studioPage.selectFolder("")
                    }
                    Repeater {
                        objectName: "folderChips"
                        model: studioPage.folderOptions

                        delegate: ProjectColorPill {
                            required property string modelData

                            objectName: "folder_" + modelData
                            title: modelData === "." ? "Tệp ở gốc" : modelData
                            symbol: "folder"
                            color: root.activeProjectColor
                            selected: studioPage.folderPath === modelData
                            compact: true
                            onClicked: studioPage.selectFolder(modelData)
                        }
                    }
                }
            }
        }

        Text {
            objectName: "inventoryHint"
            Layout.leftMargin: 14
            Layout.rightMargin: 14
            visible: studioPage.waitsForInventory
            text: "Tải danh sách tệp của dự án để bắt đầu."
            textFormat: Text.PlainText
            color: KivoPalette.secondary
            font: KivoFonts.plain(13)
        }

        // The tool area.
        T.SplitView {
            id: toolArea
            objectName: "toolArea"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.leftMargin: 14
            Layout.rightMargin: 14
            Layout.bottomMargin: 14
            orientation: Qt.Horizontal

            handle: Rectangle {
                implicitWidth: 1
                color: KivoPalette.withAlpha(root.activeProjectColor, 0.15)
                containmentMask: Item {
                    x: -4
                    width: 9
                    height: parent ? parent.height : 0
                }
            }

            Flickable {
                id: toolPane
                objectName: "toolPane"
                T.SplitView.minimumWidth: 260
                T.SplitView.preferredWidth: root.leftIdealWidth
                T.SplitView.fillWidth: true
                clip: true
                contentWidth: width
                contentHeight: toolColumn.implicitHeight
                boundsBehavior: Flickable.StopAtBounds

                T.ScrollBar.vertical: T.ScrollBar {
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

                ColumnLayout {
                    id: toolColumn
                    width: toolPane.width - 12
                    spacing: 16

                    // What the last start found of runs cut short (renames the studio ran among them)
                    // and of what it brought back, until the user puts it away.
                    StudioNotice {
                        objectName: "startNotice"
                        Layout.fillWidth: true
                        visible: root.history.startNotice.shown
                        text: root.history.startNotice.text
                        dismissible: true
                        onDismissed: root.history.dismissStartNotice()
                    }
                    // A grouping is told here, where it was done, above the tool that did it.
                    StudioNotice {
                        objectName: "groupingNotice"
                        Layout.fillWidth: true
                        visible: root.grouping.notice.shown
                                 && root.grouping.noticeProject === studioPage.projectID
                        text: root.grouping.notice.text
                    }

                    ColumnLayout {
                        objectName: "toolContent"
                        Layout.fillWidth: true
                        visible: root.section !== "AI Suggestions"
                        spacing: root.section === "Subjob Groups" || root.section === "Duplicates" ? 16 : 14

                        StudioTimeline {
                            Layout.fillWidth: true
                            visible: root.section === "Timeline"
                            viewModel: root.viewModel
                            page: studioPage
                            files: studioPage.files
                            viewport: toolPane
                            projectColor: root.activeProjectColor
                        }
                        StudioGroupsTool {
                            Layout.fillWidth: true
                            visible: root.section === "Subjob Groups"
                            page: studioPage
                        }
                        StudioGroupList {
                            objectName: "sessionsList"
                            Layout.fillWidth: true
                            kind: "sessions"
                            viewport: toolPane
                            projectColor: root.activeProjectColor
                            visible: root.section === "Sessions"
                            viewModel: root.viewModel
                            page: studioPage
                            files: studioPage.files
                            caption: "Nhóm tệp sửa cùng thư mục trong 10 phút."
                        }
                        StudioGroupList {
                            objectName: "versionsList"
                            Layout.fillWidth: true
                            kind: "versions"
                            viewport: toolPane
                            projectColor: root.activeProjectColor
                            visible: root.section === "Versions"
                            viewModel: root.viewModel
                            page: studioPage
                            files: studioPage.files
                            caption: "Nhóm theo tên. Kivo không tự chọn hoặc xóa phiên bản."
                        }
                        StudioReferences {
                            Layout.fillWidth: true
                            visible: root.section === "References"
                            viewModel: root.viewModel
                            page: studioPage
                            collections: studioPage.collections
                            files: studioPage.files
                            viewport: toolPane
                        }
                        StudioDelivery {
                            Layout.fillWidth: true
                            visible: root.section === "Delivery"
                            viewModel: root.viewModel
                            handoffFeature: root.viewModel.handoff
                            page: studioPage
                            handoff: studioPage.handoff
                            files: studioPage.files
                            viewport: toolPane
                            projectColor: root.activeProjectColor
                        }
                        StudioRules {
                            Layout.fillWidth: true
                            visible: root.section === "Rules"
                            page: studioPage
                            ruleSet: studioPage.ruleSet
                        }
                        StudioRenameTool {
                            Layout.fillWidth: true
                            visible: root.section === "Batch Rename"
                            viewModel: root.viewModel
                            page: studioPage
                            files: studioPage.files
                            naming: studioPage.naming
                            viewport: toolPane
                        }
                        StudioForgottenTool {
                            Layout.fillWidth: true
                            visible: root.section === "Forgotten"
                            viewModel: root.viewModel
                            page: studioPage
                            files: studioPage.files
                            viewport: toolPane
                        }
                        StudioDuplicatesTool {
                            Layout.fillWidth: true
                            visible: root.section === "Duplicates"
                            viewModel: root.viewModel
                            duplicatesFeature: root.viewModel.duplicates
                            page: studioPage
                            viewport: toolPane
                        }
                    }
                    // Made each time the tool is chosen, so that its search and switches start afresh.
                    // It lives in a Column: the pane's layout is resized as the tools change, and a
                    // layout resized between losing a child and its own next pass measures the child
                    // that was just destroyed.
                    Column {
                        Layout.fillWidth: true
                        visible: root.section === "AI Suggestions"

                        Repeater {
                            objectName: "aiSlot"
                            model: root.section === "AI Suggestions" ? 1 : 0

                            delegate: AIWorkbench {
                                width: parent ? parent.width : 0
                                viewModel: root.viewModel
                                onlineAI: root.viewModel.onlineAI
                            }
                        }
                    }
                    KivoPillDisclosure {
                        objectName: "messages"
                        Layout.fillWidth: true
                        visible: root.viewModel.messages.length > 0
                        title: "Thông báo (" + root.viewModel.messages.length + ")"
                        color: root.activeProjectColor

                        // A Column, not a layout: see the AI tool's slot above.
                        Column {
                            width: parent ? parent.width : 0
                            spacing: 6

                            Repeater {
                                model: root.viewModel.messages.length

                                delegate: KivoSelectableText {
                                    required property int index

                                    width: parent ? parent.width : 0
                                    text: Translator.kivoMessageVietnamese(root.viewModel.messages[index])
                                    font: KivoFonts.plain(11)
                                    color: KivoPalette.secondary
                                }
                            }
                        }
                    }
                }
            }
            StudioPreviewPanel {
                objectName: "previewPane"
                visible: root.showsPreview
                T.SplitView.minimumWidth: 220
                T.SplitView.preferredWidth: root.previewIdealWidth
                T.SplitView.maximumWidth: root.previewMaximumWidth
                viewModel: root.viewModel
                trash: root.viewModel.trash
                page: studioPage
                inspector: studioPage.inspector
                naming: studioPage.naming
                files: studioPage.files
            }
        }
    }

    // A prepared online-AI request waits for the user's word, also one prepared while another page
    // was shown.
    AIRequestPreview {
        onlineAI: root.viewModel.onlineAI
    }

    StudioHandoffConfirmation {
        handoff: studioPage.handoff
    }
}
