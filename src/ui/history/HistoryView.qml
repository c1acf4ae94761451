pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kivo

// The history page: the saved batches, newest first and fifty at a time, each opening onto its
// entries; the undo of the newest batch that can be undone; and the rename sheet for an entry. The page
// changes no file itself: undo and rename go to the view model. While an action runs the whole page is
// disabled.
KivoPage {
    id: root

    required property KivoViewModel viewModel
    required property UserDefaults defaults

    // The entry row whose rename sheet is open (its `entry` value); undefined while none is.
    property var rename: undefined
    readonly property HistoryPageState history: pageState

    objectName: "HistoryView"
    padding: 28
    enabled: !viewModel.busy

    HistoryPageState {
        id: pageState
        viewModel: root.viewModel
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 20

        KivoPageHeader {
            objectName: "pageHeader"
            Layout.fillWidth: true
            title: "Lịch sử"
            subtitle: ""
        }

        RowLayout {
            objectName: "headerRow"
            Layout.fillWidth: true
            spacing: 8

            KivoSymbol {
                Layout.alignment: Qt.AlignVCenter
                name: "clock.arrow.circlepath"
                color: KivoPalette.secondary
                size: 14
            }
            Text {
                objectName: "batchCount"
                Layout.alignment: Qt.AlignVCenter
                text: pageState.batchCount + " lượt đã lưu"
                textFormat: Text.PlainText
                color: KivoPalette.secondary
                font: KivoFonts.plain(13)
            }
            Item {
                Layout.fillWidth: true
            }
            KivoSoftButton {
                objectName: "undoNewest"
                visible: pageState.newestUndoable !== ""
                text: "Hoàn tác lượt gần nhất…"
                onClicked: pageState.undoNewest()
            }
        }
        HistoryUndoRefusal {
            objectName: "headerRefusal"
            Layout.fillWidth: true
            history: pageState
            place: "newest"
        }

        EmptyState {
            objectName: "emptyHistory"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: pageState.batchCount === 0
            title: "Chưa có thao tác nào"
            message: ""
            symbol: "clock"
            mood: KivoMascot.Sleepy
            defaults: root.defaults
        }

        CalmSurface {
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: pageState.batchCount > 0
            radius: 22
            padding: 12

            ColumnLayout {
                anchors.fill: parent
                spacing: 10

                ListView {
                    id: batchList
                    objectName: "batchList"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    spacing: 10
                    boundsBehavior: Flickable.StopAtBounds
                    model: pageState.batches

                    delegate: HistoryBatchDisclosure {
                        width: batchList.width
                        history: pageState
                        onRenameRequested: entry => root.rename = entry
                    }
                }
                KivoCapsuleButton {
                    objectName: "moreBatches"
                    Layout.alignment: Qt.AlignHCenter
                    visible: pageState.moreBatchesText !== ""
                    text: pageState.moreBatchesText
                    onClicked: pageState.batchLimit += 50
                }
            }
        }
    }

    KivoSheet {
        id: renameSheet
        objectName: "renameSheet"
        title: "Đổi tên tệp"
        width: 620
        height: Math.max(1, renameBox.implicitHeight)
        minimumWidth: 620
        maximumWidth: 620
        visible: root.rename !== undefined
        // However the sheet closes, only the open entry is cleared: the open batches stay open.
        onDismissed: root.rename = undefined

        // A new sheet content for each entry, filled from that entry when it is made.
        Column {
            id: renameBox
            objectName: "renameBox"
            width: parent.width

            Repeater {
                model: root.rename !== undefined ? [root.rename] : []

                delegate: RenameReview {
                    required property var modelData
                    width: renameBox.width
                    viewModel: root.viewModel
                    history: root.viewModel.history
                    entry: modelData
                    onCloseRequested: renameSheet.close()
                }
            }
        }
    }
}
