import QtQuick
import QtQuick.Layouts
import Kivo

// One granted folder in the settings: its name, and behind a disclosure its full path with the two
// ways to change the grant, choosing the folder again or stopping the access. Neither asks first: a
// folder can be granted again at any time.
ColumnLayout {
    id: root

    required property SettingsFeature settings
    // Of a row of KivoViewModel.settings.grantList.
    required property string grantId
    required property string name
    required property string displayPath
    required property string role

    spacing: 8

    Text {
        objectName: "grantName"
        Layout.fillWidth: true
        text: NameElision.whole(root.name)
        textFormat: Text.PlainText
        color: KivoPalette.primary
        font: KivoFonts.plain(13, Font.DemiBold)
        elide: Text.ElideMiddle
    }
    KivoPillDisclosure {
        objectName: "grantDisclosure"
        Layout.fillWidth: true
        title: "Đường dẫn và quyền truy cập"

        ColumnLayout {
            width: parent.width
            spacing: 10

            KivoSelectableText {
                objectName: "grantPath"
                Layout.fillWidth: true
                text: root.displayPath
                font: KivoFonts.plain(11)
                color: KivoPalette.secondary
            }
            Row {
                Layout.alignment: Qt.AlignHCenter
                spacing: 8

                KivoSoftButton {
                    objectName: "chooseAgainButton"
                    text: "Chọn lại…"
                    onClicked: root.settings.chooseFolderFor(root.role, root.grantId)
                }
                KivoSoftButton {
                    objectName: "stopAccessButton"
                    text: "Ngừng truy cập"
                    onClicked: root.settings.removeGrantById(root.grantId)
                }
            }
        }
    }
}
