import QtQuick
import QtQuick.Layouts
import Kivo

// Under the deck: the result of the last quick move with its undo; the error of the quick-move flow
// and, once no card is left, the way back for the file trashed last (while cards are shown, the shelf
// offers it beside the trash). Each comes and goes with the feature's value.
ColumnLayout {
    id: root

    required property QuickMoveFeature quickMove
    required property bool busy
    required property SortingReview review
    required property SortingTrash trash

    spacing: 12

    CalmSurface {
        id: notice
        objectName: "noticeRow"

        readonly property bool shown: root.quickMove.notice.shown

        Layout.fillWidth: true
        tone: CalmTone.Sky
        padding: 10
        visible: opacity > 0
        opacity: shown ? 1 : 0

        Behavior on opacity {
            enabled: !Platform.reduceMotion
            NumberAnimation { duration: Motion.springDuration(Motion.page); easing.type: Easing.InOutQuad }
        }

        contentItem: RowLayout {
            spacing: 12

            KivoSymbol {
                name: "checkmark.seal.fill"
                color: KivoPalette.violet
                size: 14
            }
            SortingNoticeBox {
                Layout.fillWidth: true
                text: root.quickMove.notice.text
            }
            KivoSoftButton {
                objectName: "undoQuickMove"
                visible: root.quickMove.noticeOffersUndo
                text: "Hoàn tác"
                onClicked: root.review.undoQuickMove()
            }
        }
    }

    KivoSelectableText {
        objectName: "errorLine"
        Layout.fillWidth: true
        visible: root.quickMove.error.shown
        text: Translator.kivoMessageVietnamese(root.quickMove.error.text)
        color: KivoPalette.red
        font: KivoFonts.plain(13)
    }

    KivoSoftButton {
        objectName: "undoTrash"
        visible: root.trash.canUndo && !root.trash.available
        enabled: !root.busy
        symbol: "arrow.uturn.backward"
        text: "Hoàn tác xóa tệp vừa rồi"
        onClicked: root.trash.undoLastTrash()
    }
}
