import QtQuick
import QtQuick.Layouts
import QtQuick.Shapes
import QtQuick.Templates as T
import Kivo

// The "Ảnh riêng" tab: one large button that opens the image panel; the chosen file becomes a sticker
// as it is.
ColumnLayout {
    id: root

    required property StickerCustom custom

    objectName: "customStickerUploadView"
    spacing: 12

    Item {
        Layout.preferredHeight: 12 - root.spacing
    }

    T.AbstractButton {
        id: upload
        objectName: "uploadSticker"
        Layout.fillWidth: true
        padding: 22
        implicitHeight: implicitContentHeight + topPadding + bottomPadding
        text: "Tải sticker PNG riêng…"
        Accessible.name: text
        onClicked: root.custom.chooseCustomSticker()

        background: Item {
            Rectangle {
                anchors.fill: parent
                radius: 14
                color: KivoPalette.withAlpha(KivoPalette.mint, 0.06)
            }
            // Dashed 6 / 6 at 1.5 points: the dash pattern counts in line widths.
            Shape {
                anchors.fill: parent

                ShapePath {
                    strokeColor: KivoPalette.withAlpha(KivoPalette.mint, 0.4)
                    strokeWidth: 1.5
                    strokeStyle: ShapePath.DashLine
                    dashPattern: [4, 4]
                    fillColor: "transparent"
                    startX: 14
                    startY: 0.75
                    PathLine { x: upload.width - 14; y: 0.75 }
                    PathArc { x: upload.width - 0.75; y: 14; radiusX: 13.25; radiusY: 13.25 }
                    PathLine { x: upload.width - 0.75; y: upload.height - 14 }
                    PathArc { x: upload.width - 14; y: upload.height - 0.75; radiusX: 13.25; radiusY: 13.25 }
                    PathLine { x: 14; y: upload.height - 0.75 }
                    PathArc { x: 0.75; y: upload.height - 14; radiusX: 13.25; radiusY: 13.25 }
                    PathLine { x: 0.75; y: 14 }
                    PathArc { x: 14; y: 0.75; radiusX: 13.25; radiusY: 13.25 }
                }
            }
        }
        contentItem: ColumnLayout {
            spacing: 8

            KivoSymbol {
                Layout.alignment: Qt.AlignHCenter
                name: "plus.circle.fill"
                color: KivoPalette.mint
                size: 30
            }
            Text {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: upload.text
                textFormat: Text.PlainText
                color: KivoPalette.primary
                font: KivoFonts.rounded(13, Font.Bold)
            }
            Text {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: "Ảnh trong suốt hoặc hình chibi, logo nhỏ của bạn"
                textFormat: Text.PlainText
                color: KivoPalette.secondary
                font: KivoFonts.plain(10)
            }
        }

        KivoFocusRing {
            shown: parent.visualFocus
        }
    }

    Text {
        Layout.fillWidth: true
        wrapMode: Text.WordWrap
        text: "💡 Mẹo: Bạn có thể chọn file PNG trong suốt bất kỳ từ máy tính để làm sticker!"
        textFormat: Text.PlainText
        color: KivoPalette.secondary
        font: KivoFonts.plain(10)
    }
}
