import QtQuick
import QtQuick.Layouts
import Kivo

// STAND-IN until the sorting page is built: the waiting files, one row each.
StandInPage {
    id: root

    required property KivoViewModel viewModel

    objectName: "SortingPlayground"
    title: "Góc làm việc"

    Repeater {
        model: root.viewModel.fileList

        delegate: CalmSurface {
            id: row

            required property string name
            required property string fileExtension
            required property string confidence

            Layout.fillWidth: true
            radius: 16
            padding: 14

            contentItem: RowLayout {
                spacing: 12

                FileTypeBadge {
                    fileExtension: row.fileExtension
                }
                Text {
                    Layout.fillWidth: true
                    text: row.name
                    textFormat: Text.PlainText
                    color: KivoPalette.primary
                    font: KivoFonts.plain(13, Font.Medium)
                    elide: Text.ElideMiddle
                }
                KivoPill {
                    title: Translator.kivoVietnamese(row.confidence)
                    tone: row.confidence === "Ready" ? CalmTone.Violet : row.confidence === "Probably" ? CalmTone.Apricot
                                                                                             : CalmTone.Rose
                }
            }
        }
    }
}
