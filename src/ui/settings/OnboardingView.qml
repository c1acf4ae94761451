import QtQuick
import QtQuick.Layouts
import Kivo

// STAND-IN until the first-run onboarding is built: its kicker, its welcome and the mascot.
KivoPage {
    id: root

    required property KivoViewModel viewModel

    objectName: "OnboardingView"
    padding: 40

    contentItem: ColumnLayout {
        spacing: 18

        Text {
            text: "LÀM QUEN VỚI KIVO"
            textFormat: Text.PlainText
            color: KivoPalette.secondary
            font: KivoFonts.rounded(11, Font.Bold, 1.4)
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 12

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 12

                Text {
                    objectName: "welcome"
                    Layout.fillWidth: true
                    text: "Gọn file.\nRảnh đầu."
                    textFormat: Text.PlainText
                    color: KivoPalette.ink
                    font: KivoFonts.rounded(44, Font.Bold, -1)
                    lineHeight: 1.05
                }
                Text {
                    Layout.fillWidth: true
                    text: "Một chút mỗi ngày, theo cách của bạn."
                    textFormat: Text.PlainText
                    color: KivoPalette.secondary
                    font: KivoFonts.plain(15)
                    wrapMode: Text.Wrap
                }
            }
            KivoMascot {
                Layout.leftMargin: 12
                mood: KivoMascot.Welcoming
                size: 150
            }
        }
        Item {
            Layout.fillHeight: true
        }
    }
}
