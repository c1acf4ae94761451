pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kivo

// The left column of the main window: the drop tile and the wordmark, the caption, one item for
// each page, and at the bottom the companion card, the settings item and the note that the data
// stays on this computer. Its only action of its own is switching the page.
KivoPage {
    id: root

    required property PageNavigation navigation
    // For the drop tile, which hands a file dropped on it to the sorting page.
    required property SortingFeature sorting
    required property bool busy
    required property UserDefaults defaults

    contentItem: ColumnLayout {
        spacing: 0

        RowLayout {
            Layout.leftMargin: 17
            Layout.rightMargin: 17
            Layout.topMargin: 16
            Layout.bottomMargin: 20
            spacing: 10

            PipDropTarget {
                navigation: root.navigation
                sorting: root.sorting
                busy: root.busy
            }
            Text {
                text: "kivo"
                textFormat: Text.PlainText
                color: KivoPalette.ink
                font: KivoFonts.rounded(29, Font.ExtraBold, -1)
                Accessible.role: Accessible.Heading
            }
        }
        Text {
            Layout.leftMargin: 22
            Layout.rightMargin: 22
            Layout.bottomMargin: 10
            text: "MỘT CHÚT MỖI NGÀY"
            textFormat: Text.PlainText
            color: KivoPalette.secondary
            font: KivoFonts.rounded(9, Font.Bold, 1.8)
        }
        Repeater {
            model: ["Overview", "Projects", "Studio", "Companion", "History"]

            delegate: NavItem {
                required property string modelData
                navigation: root.navigation
                defaults: root.defaults
                page: modelData
            }
        }
        Item {
            objectName: "bottomSpacer"
            Layout.fillHeight: true
            Layout.minimumHeight: 16
        }
        SidebarCompanionWidget {
            Layout.fillWidth: true
            Layout.leftMargin: 10
            Layout.rightMargin: 10
            Layout.bottomMargin: 6
            navigation: root.navigation
            defaults: root.defaults
        }
        NavItem {
            navigation: root.navigation
            defaults: root.defaults
            page: "Settings"
        }
        Row {
            Layout.margins: 20
            spacing: 6

            KivoSymbol {
                anchors.verticalCenter: parent.verticalCenter
                name: "lock"
                color: KivoPalette.secondary
                size: 11
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "Lưu trên máy của bạn."
                textFormat: Text.PlainText
                color: KivoPalette.secondary
                font: KivoFonts.plain(10)
            }
        }
    }
}
