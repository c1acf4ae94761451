import QtQuick
import Kivo

// What a list shows when it has nothing to show: symbol, title and the message in Vietnamese,
// centred in all the space it is given.
Item {
    id: root

    property string title
    property string message
    property string symbol: "tray"
    property var mood: undefined
    readonly property string shownMessage: Translator.kivoMessageVietnamese(message)

    implicitWidth: naturalWidth + 80
    implicitHeight: column.implicitHeight + 80

    // The widest text on one line, up to a comfortable reading width; they wrap in less space.
    readonly property real naturalWidth: Math.min(460, Math.ceil(Math.max(symbolImage.implicitWidth,
                                                                          titleMetrics.advanceWidth,
                                                                          messageMetrics.advanceWidth)))

    TextMetrics {
        id: titleMetrics
        font: titleText.font
        text: root.title
    }
    TextMetrics {
        id: messageMetrics
        font: messageText.font
        text: root.shownMessage
    }

    Column {
        id: column
        anchors.centerIn: parent
        width: Math.max(0, Math.min(root.naturalWidth, root.width - 80))
        spacing: 18

        KivoSymbol {
            id: symbolImage
            anchors.horizontalCenter: parent.horizontalCenter
            name: root.symbol
            color: KivoPalette.secondary
            size: 30
        }
        Text {
            id: titleText
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.title
            textFormat: Text.PlainText
            color: KivoPalette.primary
            font: KivoFonts.rounded(17, Font.Bold)
            wrapMode: Text.Wrap
        }
        Text {
            id: messageText
            objectName: "message"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.shownMessage
            textFormat: Text.PlainText
            color: KivoPalette.secondary
            font: KivoFonts.plain(13)
            wrapMode: Text.Wrap
        }
    }
}
