pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kivo

// The studio's online-AI tool: today's use of the quota, whether online AI is set up, paused, busy,
// failing or sending by itself, the newest advice as cards, and a picker of the files that may be
// sent, each with a second way in through an attached export. Nothing is sent from here: a file
// asks the view model to prepare a request, which the studio page then shows for confirmation. The
// search, the dismissed switch and the picker's disclosure start afresh whenever the tool is made.
ColumnLayout {
    id: root

    // For the tool's state, the thumbnails and the way to the settings.
    required property KivoViewModel viewModel
    required property OnlineAIFeature onlineAI
    readonly property alias workbench: workbench
    // The grid's columns: as many of at least 150 as fit, sharing the width.
    readonly property int columns: Math.max(1, Math.floor((width + 12) / (150 + 12)))
    readonly property real cellWidth: (width - 12 * (columns - 1)) / columns

    objectName: "AIWorkbench"
    spacing: 16

    AIWorkbenchState {
        id: workbench
        viewModel: root.viewModel
    }

    RowLayout {
        objectName: "aiHeader"
        Layout.fillWidth: true
        spacing: 10

        Text {
            objectName: "aiTitle"
            Layout.alignment: Qt.AlignVCenter
            text: "Gợi ý AI"
            textFormat: Text.PlainText
            color: KivoPalette.ink
            font: KivoFonts.rounded(17, Font.Bold)
            Accessible.role: Accessible.Heading
        }
        Item {
            Layout.fillWidth: true
        }
        Text {
            objectName: "aiQuota"
            Layout.alignment: Qt.AlignVCenter
            text: workbench.quotaLine
            textFormat: Text.PlainText
            color: KivoPalette.primary
            font: KivoFonts.caption()
        }
        KivoSoftButton {
            objectName: "aiSettingsButton"
            Layout.alignment: Qt.AlignVCenter
            text: "Cài đặt AI"
            onClicked: root.viewModel.navigation.openSettings("ai")
        }
    }
    Text {
        objectName: "aiIntro"
        Layout.fillWidth: true
        text: "Duyệt gợi ý trước khi đổi tên hoặc sắp xếp."
        textFormat: Text.PlainText
        color: KivoPalette.secondary
        font: KivoFonts.plain(13)
        wrapMode: Text.Wrap
    }
    // Why nothing can be sent: online AI switched off, by the provider's refusal or by the user, or
    // what is left to set up.
    Text {
        objectName: "aiSetupHint"
        Layout.fillWidth: true
        visible: text !== ""
        text: workbench.setupHint
        textFormat: Text.PlainText
        color: root.onlineAI.switchedOffText !== "" ? KivoPalette.red : KivoPalette.primary
        font: KivoFonts.plain(12)
        wrapMode: Text.Wrap
    }
    Text {
        objectName: "aiStorageIssue"
        Layout.fillWidth: true
        visible: root.onlineAI.storageIssue.shown
        text: Translator.kivoMessageVietnamese(root.onlineAI.storageIssue.text)
        textFormat: Text.PlainText
        color: KivoPalette.red
        font: KivoFonts.plain(13)
        wrapMode: Text.Wrap
    }
    RowLayout {
        objectName: "aiPause"
        Layout.fillWidth: true
        visible: workbench.pauseLine !== ""
        spacing: 6

        KivoSymbol {
            Layout.alignment: Qt.AlignVCenter
            name: "pause.circle"
            color: KivoPalette.primary
            size: 13
        }
        Text {
            objectName: "aiPauseText"
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            text: workbench.pauseLine
            textFormat: Text.PlainText
            color: KivoPalette.primary
            font: KivoFonts.plain(12)
            wrapMode: Text.Wrap
        }
    }
    RowLayout {
        objectName: "aiBusyRow"
        Layout.fillWidth: true
        visible: root.onlineAI.busy
        spacing: 8

        KivoBusyIndicator {
            Layout.alignment: Qt.AlignVCenter
            running: root.onlineAI.busy
            size: 12
            padding: 2
        }
        Text {
            Layout.alignment: Qt.AlignVCenter
            text: "Đang phân tích ảnh…"
            textFormat: Text.PlainText
            color: KivoPalette.primary
            font: KivoFonts.plain(13)
        }
        KivoSoftButton {
            objectName: "aiStopRequestButton"
            Layout.alignment: Qt.AlignVCenter
            text: "Dừng lượt này"
            onClicked: root.onlineAI.cancel()
        }
    }
    KivoSoftButton {
        objectName: "aiStopAutomaticButton"
        visible: root.onlineAI.automatic
        text: "Dừng gửi tự động"
        onClicked: workbench.stopAutomatic()
    }
    // What the last preparation or sending said, unless it answers a card's retry: that card says it.
    KivoSelectableText {
        objectName: "aiNotice"
        Layout.fillWidth: true
        visible: root.onlineAI.notice.shown && !workbench.noticeOnCard
        text: Translator.kivoMessageVietnamese(root.onlineAI.notice.text)
        color: KivoPalette.primary
        font: KivoFonts.caption()
    }
    KivoCheckBox {
        objectName: "aiShowDismissed"
        text: "Hiện cả gợi ý đã bỏ qua"
        checked: workbench.showDismissed
        onToggleRequested: checked => workbench.showDismissed = checked
    }
    Repeater {
        objectName: "aiCards"
        model: workbench.records

        delegate: AIAdviceCard {
            required property var model

            Layout.fillWidth: true
            record: model
            onlineAI: root.onlineAI
            busy: root.viewModel.busy
            workbench: root.workbench
        }
    }
    Text {
        objectName: "aiEmpty"
        Layout.fillWidth: true
        visible: workbench.recordCount === 0
        text: "Chưa có gợi ý AI."
        textFormat: Text.PlainText
        color: KivoPalette.secondary
        font: KivoFonts.plain(13)
    }
    Text {
        objectName: "aiRecordsHint"
        Layout.fillWidth: true
        visible: workbench.showsRecordsHint
        text: "Hiện 20 gợi ý mới nhất. Lưu tối đa 500 gợi ý trên máy."
        textFormat: Text.PlainText
        color: KivoPalette.primary
        font: KivoFonts.caption()
        wrapMode: Text.Wrap
    }
    KivoPillDisclosure {
        id: picker
        objectName: "aiPicker"
        Layout.fillWidth: true
        title: "Chọn tệp hoặc đính kèm ảnh"

        // The search and the cells, with their thumbnails, are made when the picker opens, not before.
        Repeater {
            model: picker.expanded ? 1 : 0

            ColumnLayout {
                width: parent ? parent.width : 0
                spacing: 10

                KivoTextField {
                    objectName: "aiSearch"
                    Layout.fillWidth: true
                    placeholderText: "Tìm tên tệp…"
                    text: workbench.search
                    onTextEdited: workbench.search = text
                }
                Text {
                    objectName: "aiFileTypes"
                    Layout.fillWidth: true
                    text: DesktopTexts.aiFileTypes
                    textFormat: Text.PlainText
                    color: KivoPalette.secondary
                    font: KivoFonts.caption()
                    wrapMode: Text.Wrap
                }
                Grid {
                    objectName: "aiFileGrid"
                    Layout.alignment: Qt.AlignHCenter
                    columns: root.columns
                    columnSpacing: 12
                    rowSpacing: 12

                    Repeater {
                        model: workbench.files

                        delegate: Item {
                            id: slot

                            required property var model

                            width: root.cellWidth
                            implicitHeight: cell.implicitHeight + (reason.visible ? reason.implicitHeight + 6 : 0)

                            ColumnLayout {
                                id: cell

                                objectName: "aiCell_" + slot.model.name
                                width: parent.width
                                spacing: 8
                                enabled: slot.model.cellEnabled

                                FileIconTile {
                                    id: tile
                                    objectName: "aiTile"
                                    Layout.fillWidth: true
                                    file: slot.model
                                    viewModel: root.viewModel
                                    enabled: slot.model.tileEnabled
                                    onOpened: workbench.prepare(slot.model.id, false)
                                }
                                KivoSoftButton {
                                    objectName: "aiAttachButton"
                                    Layout.alignment: Qt.AlignHCenter
                                    text: "Đính kèm ảnh…"
                                    fontSize: 11
                                    onClicked: workbench.prepare(slot.model.id, true)
                                }
                            }
                            // A cell that cannot send now says why when it is clicked, instead of
                            // doing nothing.
                            MouseArea {
                                objectName: "aiBlockedCell"
                                anchors.fill: cell
                                visible: !slot.model.cellEnabled
                                onClicked: workbench.prepare(slot.model.id, false)
                            }
                            // The same for a dimmed tile of a cell that can still attach an export.
                            MouseArea {
                                objectName: "aiBlockedTile"
                                x: tile.x
                                y: tile.y
                                width: tile.width
                                height: tile.height
                                visible: slot.model.cellEnabled && !slot.model.tileEnabled
                                onClicked: workbench.prepare(slot.model.id, false)
                            }
                            Text {
                                id: reason
                                objectName: "aiCellBlocked"
                                y: cell.height + 6
                                width: parent.width
                                visible: workbench.explainedFile === slot.model.id && text !== ""
                                text: slot.model.blockText !== "" ? slot.model.blockText : slot.model.tileText
                                textFormat: Text.PlainText
                                color: KivoPalette.primary
                                font: KivoFonts.caption()
                                horizontalAlignment: Text.AlignHCenter
                                wrapMode: Text.Wrap
                            }
                            // The reason appears under the cell, which may be the last thing in sight.
                            KivoRevealOnShow {
                                target: slot
                                when: reason.visible
                            }
                        }
                    }
                }
                Text {
                    objectName: "aiFilesHint"
                    Layout.fillWidth: true
                    visible: workbench.showsFilesHint
                    text: "Hiện 40 tệp. Tìm tên để thu hẹp."
                    textFormat: Text.PlainText
                    color: KivoPalette.primary
                    font: KivoFonts.caption()
                    wrapMode: Text.Wrap
                }
            }
        }
    }
}
