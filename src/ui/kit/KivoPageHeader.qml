import QtQuick
import QtQuick.Layouts
import Kivo

// A page's title and optional subtitle beside a tilted symbol badge chosen from the title, and the
// mascot at the trailing end when a mood is given.
RowLayout {
    id: root

    property string title
    property string subtitle
    // One of KivoMascot.Mood, or undefined for no mascot (and no room kept for one).
    property var mood: undefined
    // The preferences the mascot takes its look from; given with a mood.
    property UserDefaults defaults: null
    readonly property bool hasMascot: mood !== undefined && mood !== null
    // The first section word found in the title picks the badge.
    readonly property string symbol: title.indexOf("Cài đặt") >= 0 ? "slider.horizontal.3"
                                   : title.indexOf("Lịch sử") >= 0 ? "clock.arrow.circlepath"
                                   : title.indexOf("Dự án") >= 0 ? "folder.fill"
                                   : "sparkles"

    spacing: 12

    Rectangle {
        objectName: "badge"
        Layout.alignment: Qt.AlignVCenter
        implicitWidth: 46
        implicitHeight: 46
        radius: 16
        color: KivoPalette.mint
        rotation: -6
        antialiasing: true
        Accessible.ignored: true

        KivoSymbol {
            objectName: "badgeSymbol"
            anchors.centerIn: parent
            name: root.symbol
            color: KivoPalette.accent
            size: 21
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignVCenter
        spacing: 9

        Text {
            Layout.fillWidth: true
            text: root.title
            textFormat: Text.PlainText
            color: KivoPalette.primary
            font: KivoFonts.rounded(28, Font.Bold, -0.7)
            elide: Text.ElideRight
        }
        Text {
            objectName: "subtitle"
            Layout.fillWidth: true
            text: root.subtitle
            textFormat: Text.PlainText
            color: KivoPalette.secondary
            font: KivoFonts.plain(13)
            wrapMode: Text.Wrap
            visible: root.subtitle !== ""
        }
    }

    Loader {
        objectName: "mascot"
        Layout.alignment: Qt.AlignVCenter
        // The title's column fills the row; this keeps it at least 8 from the mascot.
        Layout.leftMargin: 8
        active: root.hasMascot
        visible: active
        sourceComponent: Component { KivoMascot { size: 86 } }
        // A mood taken away unloads the mascot; until it goes, it keeps a mood it can take.
        onLoaded: {
            item.defaults = Qt.binding(() => root.defaults)
            item.mood = Qt.binding(() => root.hasMascot ? root.mood : KivoMascot.Welcoming)
        }
    }
}
