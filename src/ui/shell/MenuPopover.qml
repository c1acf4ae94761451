pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Kivo

// The tray's small dashboard: how many files wait and how sure Kivo is of them, one call to action,
// two shortcuts, the notices that need the user, and the application's own commands. It keeps no
// state of its own and never touches files: every control calls the view model or one of its
// features, or asks the application to bring the main window up on a page.
KivoPage {
    id: root

    required property KivoViewModel viewModel
    required property UserDefaults defaults
    // Whether the desktop mascot is on; the application passes the controller's setting.
    property bool companionEnabled: true
    // The features its notices and shortcuts show and act through.
    readonly property HistoryFeature history: viewModel.history
    readonly property OnlineAIFeature onlineAI: viewModel.onlineAI
    readonly property NameSuggestionsFeature nameSuggestions: viewModel.nameSuggestions
    readonly property SortingFeature sorting: viewModel.sorting

    // The main window must come up on `page` (a page's raw value).
    signal openPage(string page)
    signal aboutRequested()
    signal quitRequested()
    signal companionToggled()

    readonly property bool empty: viewModel.waitingCount === 0

    implicitWidth: 340
    width: 340
    padding: 18

    // Each time the popover is shown: a first look at the folders, or fresh name suggestions; and
    // the avatars follow the pointer over it.
    function appear() {
        BotAvatarPointer.startTracking()
        if (empty) {
            viewModel.scan()
        } else {
            root.nameSuggestions.refresh()
        }
    }

    function openFiltered(filter: string) {
        root.sorting.filter = filter
        openPage("Overview")
    }

    function openStudio(section: string) {
        viewModel.studioSectionName = section
        openPage("Studio")
    }

    component PlainButton: T.AbstractButton {
        id: plain

        property string symbol
        property color foreground: KivoPalette.accent
        property real fontSize: 11
        property int maximumLineCount: 1
        property string toolTip

        padding: 2
        background: null
        // Dimmed while pressed, not under the pointer, where it would be read at less than 4.5:1.
        opacity: enabled ? (down ? 0.75 : 1) : 0.45
        implicitWidth: implicitContentWidth + leftPadding + rightPadding
        implicitHeight: implicitContentHeight + topPadding + bottomPadding
        Accessible.name: text
        Accessible.description: toolTip
        contentItem: RowLayout {
            spacing: 5
            KivoSymbol {
                Layout.alignment: Qt.AlignTop
                Layout.topMargin: 1
                name: plain.symbol
                color: plain.foreground
                size: plain.fontSize + 2
                visible: plain.symbol !== ""
            }
            Text {
                Layout.fillWidth: true
                text: plain.text
                textFormat: Text.PlainText
                color: plain.foreground
                font: KivoFonts.plain(plain.fontSize)
                wrapMode: Text.Wrap
                maximumLineCount: plain.maximumLineCount
                elide: Text.ElideRight
                visible: plain.text !== ""
            }
        }

        KivoToolTip {
            text: plain.toolTip
        }

        KivoFocusRing {
            shown: parent.visualFocus
        }
    }

    // A counter tile: it shrinks a little while pressed and grows under the pointer.
    component Metric: CalmSurface {
        id: metric

        required property string title
        required property int count

        signal clicked()

        Layout.fillWidth: true
        Layout.preferredWidth: 1
        radius: 16
        padding: 12
        scale: tap.pressed && !Platform.reduceMotion ? 0.97 : 1
        transform: [metricHover.zoom, metricHover.shift]
        Accessible.role: Accessible.Button
        Accessible.name: title
        Accessible.onPressAction: clicked()

        Behavior on scale {
            enabled: !Platform.reduceMotion
            NumberAnimation { duration: Motion.pressMs; easing.type: Easing.OutQuad }
        }

        ColumnLayout {
            width: parent.width
            spacing: 5
            Text {
                text: String(metric.count)
                textFormat: Text.PlainText
                color: KivoPalette.primary
                font: KivoFonts.rounded(27, Font.Bold)
            }
            Text {
                Layout.fillWidth: true
                text: metric.title
                textFormat: Text.PlainText
                color: KivoPalette.primary
                font: KivoFonts.plain(10, Font.Medium)
                elide: Text.ElideRight
            }
        }

        TapHandler {
            id: tap
            onTapped: metric.clicked()
        }
        KivoInteraction {
            id: metricHover
        }
    }

    // Every hover over the content tells the avatars where the pointer is.
    HoverHandler {
        onPointChanged: {
            if (hovered)
                BotAvatarPointer.report(point.scenePosition)
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 16

        RowLayout {
            Layout.fillWidth: true
            spacing: 9
            Image {
                Layout.preferredWidth: 28
                Layout.preferredHeight: 28
                source: "qrc:/Kivo/assets/MenuBarIcon.svg"
                sourceSize.width: 56
                sourceSize.height: 56
                fillMode: Image.PreserveAspectFit
            }
            Text {
                text: "kivo"
                textFormat: Text.PlainText
                color: KivoPalette.ink
                font: KivoFonts.rounded(24, Font.Black, -1)
            }
            Item {
                Layout.fillWidth: true
            }
            PlainButton {
                objectName: "settingsButton"
                symbol: "slider.horizontal.3"
                foreground: KivoPalette.secondary
                fontSize: 13
                Accessible.name: "Cài đặt"
                onClicked: root.openPage("Settings")
            }
        }

        CalmSurface {
            objectName: "statusCard"
            Layout.fillWidth: true
            tone: CalmTone.Violet
            leftPadding: 15
            rightPadding: 15
            topPadding: 8
            bottomPadding: 8

            RowLayout {
                width: parent.width
                spacing: 4
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    Text {
                        objectName: "statusLine"
                        Layout.fillWidth: true
                        text: root.empty ? "Gọn rồi nè!" : root.viewModel.waitingCount + " tệp chờ bạn"
                        textFormat: Text.PlainText
                        color: KivoPalette.primary
                        font: KivoFonts.rounded(21, Font.Bold, -0.5)
                        wrapMode: Text.Wrap
                    }
                    Text {
                        text: "5 phút là đủ."
                        textFormat: Text.PlainText
                        color: KivoPalette.secondary
                        font: KivoFonts.plain(12)
                    }
                }
                KivoMascot {
                    objectName: "mascot"
                    defaults: root.defaults
                    Layout.preferredWidth: 78
                    Layout.preferredHeight: 78
                    size: 78
                    mood: root.empty ? KivoMascot.Happy : KivoMascot.Curious
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Metric {
                objectName: "readyTile"
                title: "Sẵn sàng"
                count: root.viewModel.readyCount
                tone: CalmTone.Apricot
                onClicked: root.openFiltered("Ready")
            }
            Metric {
                objectName: "probablyTile"
                title: "Xác nhận"
                count: root.viewModel.probablyCount
                tone: CalmTone.Sky
                onClicked: root.openFiltered("Probably")
            }
            Metric {
                objectName: "unknownTile"
                title: "Chưa rõ"
                count: root.viewModel.unknownCount
                tone: CalmTone.Rose
                onClicked: root.openFiltered("No Idea")
            }
        }

        KivoPrimaryButton {
            id: primary
            objectName: "primaryButton"
            Layout.fillWidth: true
            enabled: !root.viewModel.busy
            symbol: root.empty ? "arrow.clockwise" : "rectangle.stack"
            text: root.empty ? "Quét thư mục" : "Dọn 5 phút"
            onClicked: {
                if (root.empty) {
                    root.viewModel.scan()
                } else {
                    root.openFiltered("All")
                }
            }

            KivoSymbol {
                parent: primary.capsule
                anchors.right: parent.right
                anchors.rightMargin: 18
                anchors.verticalCenter: parent.verticalCenter
                name: "arrow.right"
                color: "white"
                size: 14
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            KivoSoftButton {
                objectName: "renameButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: "Đổi tên"
                symbol: "pencil.line"
                onClicked: root.openStudio("Batch Rename")
            }
            KivoSoftButton {
                objectName: "undoButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: "Hoàn tác"
                symbol: "arrow.uturn.backward"
                enabled: root.history.popoverUndoBatch !== ""
                onClicked: {
                    const batch = root.history.popoverUndoBatch
                    if (batch !== "") {
                        root.openPage("Overview")
                        root.history.prepareUndoBatch(batch)
                    }
                }
            }
        }
        // Why "Hoàn tác" is off.
        Text {
            objectName: "undoUnavailable"
            Layout.fillWidth: true
            visible: root.history.popoverUndoBatch === ""
            text: "Chưa có lượt sắp xếp hay đổi tên nào để hoàn tác."
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignRight
            color: KivoPalette.secondary
            font: KivoFonts.caption()
            wrapMode: Text.Wrap
        }

        PlainButton {
            objectName: "aiNotice"
            visible: root.onlineAI.suggestedCount > 0
            text: root.onlineAI.suggestedCount + " gợi ý AI"
            symbol: "sparkles"
            onClicked: root.openStudio("AI Suggestions")
        }
        PlainButton {
            id: nameNotice
            objectName: "nameNotice"
            // The suggestion on show is the one prepared, whatever the list holds by the click.
            property nameSuggestion suggestion: root.nameSuggestions.first
            visible: root.nameSuggestions.count > 0
            text: root.nameSuggestions.count + " tên cần xem lại"
            symbol: "pencil"
            onClicked: {
                root.openPage("History")
                root.nameSuggestions.prepareRenameFrom(suggestion)
            }
        }
        PlainButton {
            objectName: "problemNotice"
            Layout.fillWidth: true
            visible: root.viewModel.popoverNotice !== ""
            text: Translator.kivoMessageVietnamese(root.viewModel.popoverNotice)
            symbol: "exclamationmark.triangle"
            foreground: KivoPalette.red
            maximumLineCount: 2
            onClicked: root.openPage("Settings")
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 2
            PlainButton {
                objectName: "aboutButton"
                text: "Kivo " + Qt.application.version
                foreground: KivoPalette.secondary
                onClicked: root.aboutRequested()
            }
            PlainButton {
                objectName: "historyButton"
                symbol: "clock"
                foreground: KivoPalette.secondary
                Accessible.name: "Lịch sử"
                onClicked: root.openPage("History")
            }
            PlainButton {
                objectName: "companionButton"
                symbol: root.companionEnabled ? "pawprint.fill" : "pawprint"
                foreground: KivoPalette.secondary
                toolTip: "Bật/tắt bạn linh vật ở góc màn hình"
                onClicked: root.companionToggled()
            }
            Item {
                Layout.fillWidth: true
            }
            KivoBusyIndicator {
                objectName: "busyIndicator"
                size: 14
                running: root.viewModel.busy
                visible: root.viewModel.busy
            }
            PlainButton {
                objectName: "scanButton"
                visible: !root.viewModel.busy
                symbol: "arrow.clockwise"
                foreground: KivoPalette.secondary
                Accessible.name: "Quét lại"
                onClicked: root.viewModel.scan()
            }
            PlainButton {
                objectName: "quitButton"
                text: "Thoát"
                foreground: KivoPalette.secondary
                onClicked: root.quitRequested()
            }
        }
    }
}
