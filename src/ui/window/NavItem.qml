import QtQuick
import QtQuick.Layouts
import Kivo

// One navigation item of the sidebar: a button that shows its page. The whole rounded row takes
// the click, also where it is empty.
KivoPressButton {
    id: root

    required property PageNavigation navigation
    // The companion's item shows the chosen companion.
    required property UserDefaults defaults
    // The page's raw value.
    required property string page

    readonly property bool selected: navigation.pageName === page
    readonly property string title: page === "Overview" ? "Góc làm việc"
                                  : page === "Companion" ? "Linh vật"
                                  : Translator.kivoVietnamese(page)
    readonly property color foreground: selected ? "white" : KivoPalette.withAlpha(KivoPalette.primary, 0.85)

    Layout.fillWidth: true
    Layout.leftMargin: 10
    Layout.rightMargin: 10
    Layout.topMargin: 2
    Layout.bottomMargin: 2
    transform: [hover.zoom, hover.shift]
    focusRadius: 13
    Accessible.role: Accessible.PageTab
    Accessible.name: title
    Accessible.selected: selected
    onClicked: root.navigation.pageName = root.page

    contentItem: face

    Rectangle {
        id: face
        objectName: "itemBackground"
        implicitWidth: row.implicitWidth + 26
        implicitHeight: row.implicitHeight + 24
        radius: 13
        color: root.selected ? KivoPalette.accent : "transparent"

        RowLayout {
            id: row
            anchors.fill: parent
            anchors.leftMargin: 13
            anchors.rightMargin: 13
            spacing: 11

            Item {
                implicitWidth: 20
                implicitHeight: 18

                Text {
                    objectName: "emoji"
                    anchors.centerIn: parent
                    visible: root.page === "Companion"
                    text: root.page === "Companion" ? Companions.sidebarEmoji(root.defaults.companionType) : ""
                    textFormat: Text.PlainText
                    font: KivoFonts.plain(14)
                }
                KivoSymbol {
                    anchors.centerIn: parent
                    visible: root.page !== "Companion"
                    name: Pages.symbol(root.page)
                    color: root.foreground
                    size: 15
                }
            }
            Text {
                objectName: "title"
                Layout.fillWidth: true
                text: root.title
                textFormat: Text.PlainText
                color: root.foreground
                font: KivoFonts.rounded(13, root.selected ? Font.DemiBold : Font.Medium)
                elide: Text.ElideRight
            }
        }
    }

    KivoInteraction {
        id: hover
        hoverScale: 1.012
        lift: 0
    }
}
