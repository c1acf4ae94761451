import QtQuick
import QtQuick.Layouts
import Kivo

// STAND-IN until the projects page is built: the projects, one row each.
StandInPage {
    id: root

    required property KivoViewModel viewModel

    objectName: "ProjectsView"
    title: "Dự án"

    Repeater {
        model: root.viewModel.projectList

        delegate: CalmSurface {
            id: row

            required property string name
            required property string folder

            Layout.fillWidth: true
            radius: 16
            padding: 14

            contentItem: RowLayout {
                spacing: 12

                KivoSymbol {
                    name: "folder.fill"
                    color: KivoPalette.accent
                    size: 18
                }
                Text {
                    text: row.name
                    textFormat: Text.PlainText
                    color: KivoPalette.primary
                    font: KivoFonts.rounded(13, Font.DemiBold)
                }
                Text {
                    Layout.fillWidth: true
                    text: row.folder
                    textFormat: Text.PlainText
                    color: KivoPalette.secondary
                    font: KivoFonts.plain(12)
                    elide: Text.ElideMiddle
                }
            }
        }
    }
}
