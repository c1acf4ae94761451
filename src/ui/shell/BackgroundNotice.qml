import QtQuick
import QtQuick.Layouts
import Kivo

// Said once when nothing of the program is left on the screen (no tray, the desktop mascot off):
// Kivo goes on in the background, and launching it again brings its main window up.
Window {
    id: root

    // Its button brings the desktop mascot back.
    required property DesktopCompanionController desktopCompanion
    // Where its "quit" goes.
    required property ShellRequests shell

    objectName: "backgroundNotice"
    title: "Kivo vẫn chạy nền"
    // As tall as its words are when they wrap at its width. No fixed bounds on the height: Qt would
    // hold the window to the first ones while the words are still being laid out.
    width: 420
    height: content.implicitHeight + 2 * content.x
    minimumWidth: width
    maximumWidth: width
    color: KivoPalette.canvas

    ColumnLayout {
        id: content
        x: 24
        y: 24
        width: root.width - 2 * x
        spacing: 14

        RowLayout {
            spacing: 12
            Image {
                Layout.preferredWidth: 44
                Layout.preferredHeight: 44
                source: "qrc:/Kivo/assets/MenuBarIcon.svg"
                sourceSize.width: 88
                sourceSize.height: 88
            }
            Text {
                Layout.fillWidth: true
                text: "Kivo vẫn chạy nền"
                textFormat: Text.PlainText
                color: KivoPalette.ink
                font: KivoFonts.rounded(19, Font.Bold)
                wrapMode: Text.Wrap
            }
        }
        Text {
            objectName: "noticeText"
            Layout.preferredWidth: content.width
            text: "Không có khay hệ thống và linh vật đang ẩn, nên Kivo không hiện gì trên màn hình. Để quay lại, hãy mở Kivo thêm lần nữa từ trình đơn ứng dụng (hoặc chạy lệnh kivo): cửa sổ chính sẽ hiện ra."
            textFormat: Text.PlainText
            color: KivoPalette.primary
            font: KivoFonts.plain(13)
            wrapMode: Text.Wrap
            lineHeight: 1.15
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 4
            spacing: 10
            KivoSoftButton {
                objectName: "quitButton"
                text: "Thoát Kivo"
                onClicked: root.shell.quitRequested()
            }
            Item {
                Layout.fillWidth: true
            }
            KivoSoftButton {
                objectName: "companionButton"
                text: "Hiện linh vật"
                symbol: "pawprint.fill"
                onClicked: {
                    root.desktopCompanion.isEnabled = true
                    root.close()
                }
            }
            KivoPrimaryButton {
                objectName: "understoodButton"
                text: "Đã hiểu"
                onClicked: root.close()
            }
        }
    }

    Shortcut {
        sequence: "Esc"
        onActivated: root.close()
    }
}
