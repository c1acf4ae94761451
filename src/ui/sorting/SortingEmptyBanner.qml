import QtQuick
import QtQuick.Layouts
import Kivo

// What the deck area shows without a card: why it is empty, and the way on — the chosen group's
// postponed files back, or a scan when nothing waits at all. Both buttons stay usable while the view
// model works.
CalmSurface {
    id: root

    required property SortingEmptyDeck emptyDeck

    objectName: "emptyBanner"
    tone: CalmTone.Violet
    padding: 16

    contentItem: RowLayout {
        spacing: 14

        Rectangle {
            Layout.preferredWidth: 52
            Layout.preferredHeight: 52
            radius: 28
            color: Qt.rgba(1, 1, 1, 0.7)

            KivoSymbol {
                objectName: "emptyIcon"
                anchors.centerIn: parent
                name: root.emptyDeck.icon
                color: KivoPalette.accent
                size: 25
                rotation: -6
            }
        }
        Text {
            objectName: "emptyTitle"
            Layout.fillWidth: true
            text: root.emptyDeck.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: KivoPalette.ink
            font: KivoFonts.rounded(18, Font.Bold)
            Accessible.role: Accessible.Heading
        }
        KivoSoftButton {
            objectName: "reopenButton"
            visible: root.emptyDeck.reopenCount > 0
            text: root.emptyDeck.reopenTitle
            onClicked: root.emptyDeck.reopenSkipped()
        }
        KivoSoftButton {
            objectName: "scanButton"
            visible: root.emptyDeck.offersScan
            text: "Quét thư mục"
            onClicked: root.emptyDeck.scan()
        }
    }
}
