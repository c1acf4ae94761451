import QtQuick
import QtQuick.Layouts
import Kivo

// Above every page once onboarding is done and no folder is granted yet: the invitation to choose
// one, with a way to the settings.
Rectangle {
    id: root

    required property PageNavigation navigation

    implicitHeight: row.implicitHeight + 24
    color: KivoPalette.withAlpha(KivoPalette.mint, 0.13)

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8

        KivoSymbol {
            name: "folder.badge.plus"
            color: KivoPalette.accent
            size: 14
        }
        Text {
            Layout.fillWidth: true
            text: "Chọn thư mục khi bạn sẵn sàng."
            textFormat: Text.PlainText
            color: KivoPalette.primary
            font: KivoFonts.plain(12)
            elide: Text.ElideRight
        }
        KivoAdaptivePill {
            objectName: "chooseFolderButton"
            compact: true
            text: "Chọn thư mục…"
            onClicked: root.navigation.pageName = "Settings"
        }
    }
}
