import QtQuick
import Kivo

// What a list shows when it has nothing to show: symbol, title and the message in Vietnamese,
// centred in all the space it is given, under the mascot when a mood is given.
Item {
    id: root

    property string title
    property string message
    property string symbol: "tray"
    // One of KivoMascot.Mood, or undefined for no mascot (and no room kept for one).
    property var mood: undefined
    // The preferences the mascot takes its look from; given with a mood.
    property UserDefaults defaults: null
    readonly property bool hasMascot: mood !== undefined && mood !== null
    readonly property string shownMessage: Translator.kivoMessageVietnamese(message)

    implicitWidth: naturalWidth + 80
    implicitHeight: column.implicitHeight + 80

    // The widest text on one line, up to a comfortable reading width; they wrap in less space.
    readonly property real naturalWidth: Math.min(460, Math.ceil(Math.max(symbolImage.implicitWidth, root.hasMascot ? 128 : 0,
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

        Loader {
            objectName: "mascot"
            anchors.horizontalCenter: parent.horizontalCenter
            active: root.hasMascot
            visible: active
            sourceComponent: Component { KivoMascot { size: 128 } }
            onLoaded: {
                item.defaults = Qt.binding(() => root.defaults)
                item.mood = Qt.binding(() => root.mood)
            }
        }
        KivoSymbol {
            id: symbolImage
            objectName: "symbol"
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
