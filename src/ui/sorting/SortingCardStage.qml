import QtQuick
import QtQuick.Layouts
import Kivo

// STAND-IN until the card stage is built: the top card's name and its confidence state.
CalmSurface {
    id: root

    required property SortingPlaygroundState page

    objectName: "cardStage"
    padding: 18
    implicitHeight: 220

    contentItem: ColumnLayout {
        spacing: 10

        FileTypeBadge {
            fileExtension: root.page.topExtension
        }
        Text {
            objectName: "cardName"
            Layout.fillWidth: true
            text: root.page.topName
            textFormat: Text.PlainText
            wrapMode: Text.WrapAnywhere
            color: KivoPalette.ink
            font: KivoFonts.rounded(16, Font.Bold)
        }
        KivoPill {
            title: Translator.kivoVietnamese(root.page.topState)
            tone: root.page.topState === "Ready" ? CalmTone.Violet
                : root.page.topState === "Probably" ? CalmTone.Apricot : CalmTone.Rose
        }
        Item {
            Layout.fillHeight: true
        }
    }
}
