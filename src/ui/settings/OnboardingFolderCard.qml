pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kivo

// One folder card of the first-run sheet: the granted folders of one role, in stored order, each
// with its whole path on hover, and the button that adds one more. It never replaces a grant: the
// settings page is where a folder is chosen again or let go.
CalmSurface {
    id: root

    required property SettingsFeature settings
    // The grant role's raw value: "projectHome" or "watch".
    required property string role
    required property string title
    required property string caption
    required property string symbol

    // Follows the list's length; a grant keeps its role for life, so no other change can alter it.
    readonly property bool hasGrant: {
        const grants = settings.grantList
        for (let row = 0; row < grants.count; ++row) {
            if (grants.get(row).role === role)
                return true
        }
        return false
    }

    padding: 20

    ColumnLayout {
        objectName: "cardColumn"
        width: parent.width
        spacing: 12

        Row {
            spacing: 7

            KivoSymbol {
                anchors.verticalCenter: parent.verticalCenter
                name: root.symbol
                color: KivoPalette.accent
                size: 14
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: root.title
                textFormat: Text.PlainText
                color: KivoPalette.primary
                font: KivoFonts.plain(13, Font.DemiBold)
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
        }
        Text {
            Layout.fillWidth: true
            text: root.caption
            textFormat: Text.PlainText
            color: KivoPalette.secondary
            font: KivoFonts.plain(10)
            wrapMode: Text.Wrap
        }
        Repeater {
            model: root.settings.grantList

            delegate: Row {
                id: grantRow

                required property string role
                required property string name
                required property string displayPath

                objectName: "grantRow"
                visible: role === root.role
                spacing: 6
                Accessible.role: Accessible.StaticText
                Accessible.name: name
                Accessible.description: displayPath

                KivoSymbol {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "checkmark.circle.fill"
                    color: KivoPalette.accent
                    size: 13
                }
                Text {
                    objectName: "grantName"
                    anchors.verticalCenter: parent.verticalCenter
                    text: NameElision.whole(grantRow.name)
                    textFormat: Text.PlainText
                    color: KivoPalette.primary
                    font: KivoFonts.plain(12)
                }
                KivoToolTip {
                    objectName: "pathTip"
                    text: grantRow.displayPath
                }
            }
        }
        KivoSoftButton {
            objectName: "chooseButton"
            text: root.hasGrant ? "Chọn thư mục khác…" : "Chọn thư mục…"
            onClicked: root.settings.chooseFolderFor(root.role, "")
        }
    }
}
