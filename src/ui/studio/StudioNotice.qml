import QtQuick
import QtQuick.Layouts
import Kivo

// A notice of one of the studio's own actions, told in the tool where it was done: a seal and the
// text, which the user can select and copy (it may name a path). One the user puts away has a button
// for it.
CalmSurface {
    id: root

    property string text
    property bool dismissible: false

    signal dismissed()

    tone: CalmTone.Sky
    padding: 10

    contentItem: RowLayout {
        spacing: 10

        KivoSymbol {
            Layout.alignment: Qt.AlignTop
            name: "checkmark.seal.fill"
            color: KivoPalette.violet
            size: 14
        }
        KivoSelectableText {
            objectName: "noticeText"
            Layout.fillWidth: true
            text: root.text
            color: KivoPalette.ink
            font: KivoFonts.plain(12, Font.DemiBold)
        }
        KivoSoftButton {
            objectName: "dismissNotice"
            Layout.alignment: Qt.AlignTop
            visible: root.dismissible
            text: "Đã hiểu"
            onClicked: root.dismissed()
        }
    }
}
