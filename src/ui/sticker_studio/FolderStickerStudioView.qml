pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Kivo

// The sticker studio's content: a header with the random design and the clear button, the folder
// canvas beside the side panel, and a footer with the studio's notice, "Lưu & Đóng" and the apply
// button. It shows one studio and keeps nothing of its own; the sheet around it decides what
// closing means (`closeRequested`).
Rectangle {
    id: root

    required property StickerStudio studio
    // Seconds between two turns of the side panel's card stack.
    property real cardSwapInterval: 3.5

    readonly property bool hasStickers: studio.canvas.stickers.count > 0
    readonly property bool noticeIsSuccess: studio.feedbackNotice.text.indexOf("✓") >= 0

    // "Lưu & Đóng" was pressed, after its save.
    signal closeRequested()

    objectName: "FolderStickerStudioView"
    implicitWidth: 930
    implicitHeight: 690
    color: KivoPalette.canvas

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // Header.
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.topMargin: 14
            Layout.bottomMargin: 14
            spacing: 12

            KivoSymbol {
                name: "sparkles.rectangle.stack.fill"
                color: KivoPalette.mint
                size: 22
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2

                Text {
                    text: "Folder Sticker Studio" // Untranslated: its name.
                    textFormat: Text.PlainText
                    color: KivoPalette.primary
                    font: KivoFonts.rounded(16, Font.Bold)
                    Accessible.role: Accessible.Heading
                }
                Text {
                    objectName: "studioSubtitle"
                    Layout.fillWidth: true
                    text: "Trang trí thư mục “" + root.studio.projectName + "” theo phong cách riêng"
                    textFormat: Text.PlainText
                    color: KivoPalette.secondary
                    font: KivoFonts.caption()
                    elide: Text.ElideMiddle
                }
            }
            T.AbstractButton {
                id: randomButton
                objectName: "randomButton"
                implicitWidth: implicitContentWidth + leftPadding + rightPadding
                implicitHeight: implicitContentHeight + topPadding + bottomPadding
                leftPadding: 12
                rightPadding: 12
                topPadding: 6
                bottomPadding: 6
                text: "Dán ngẫu nhiên"
                Accessible.role: Accessible.Button
                Accessible.name: text
                onClicked: canvasColumn.card.randomize(() => root.studio.randomizeStickers())

                background: Rectangle {
                    radius: height / 2
                    color: KivoPalette.withAlpha(KivoPalette.mint, randomButton.down ? 0.3 : 0.16)
                    border.width: randomButton.visualFocus ? 1.5 : 1
                    border.color: randomButton.visualFocus ? KivoPalette.accent
                                                           : KivoPalette.withAlpha(KivoPalette.mint, 0.4)
                }
                contentItem: Row {
                    spacing: 6

                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "🎲"
                        textFormat: Text.PlainText
                        font: KivoFonts.plain(13)
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: randomButton.text
                        textFormat: Text.PlainText
                        color: KivoPalette.primary
                        font: KivoFonts.caption(Font.Bold)
                    }
                }
                KivoToolTip { text: "Tự động phối màu và dán sticker ngẫu hứng!" }

                KivoFocusRing {
                    shown: parent.visualFocus
                }
            }
            T.AbstractButton {
                id: clearButton
                objectName: "clearButton"
                implicitWidth: implicitContentWidth + leftPadding + rightPadding
                implicitHeight: implicitContentHeight + topPadding + bottomPadding
                leftPadding: 12
                rightPadding: 12
                topPadding: 6
                bottomPadding: 6
                text: "Gỡ hết"
                Accessible.role: Accessible.Button
                Accessible.name: text
                // It springs in and out with the stickers; gone, it takes no place in the row.
                visible: opacity > 0
                enabled: root.hasStickers
                opacity: root.hasStickers ? 1 : 0
                scale: root.hasStickers ? 1 : 0.8
                onClicked: canvasColumn.card.clear(() => root.studio.clearStickers())

                Behavior on opacity {
                    enabled: !Platform.reduceMotion
                    NumberAnimation { duration: Motion.springDuration(Motion.stickerClear) }
                }
                Behavior on scale {
                    enabled: !Platform.reduceMotion
                    KivoSpring { spring: Motion.stickerClear }
                }

                background: Rectangle {
                    radius: height / 2
                    color: KivoPalette.withAlpha(KivoPalette.red, clearButton.down ? 0.2 : 0.1)
                    border.width: clearButton.visualFocus ? 1.5 : 0
                    border.color: KivoPalette.red
                }
                contentItem: Text {
                    text: clearButton.text
                    textFormat: Text.PlainText
                    color: KivoPalette.red
                    font: KivoFonts.caption(Font.Bold)
                }

                KivoFocusRing {
                    shown: parent.visualFocus
                }
            }
        }

        // Work area: the canvas beside the side panel.
        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.leftMargin: 22
            Layout.rightMargin: 22
            Layout.topMargin: 10
            Layout.bottomMargin: 14
            spacing: 20

            StickerCanvasColumn {
                id: canvasColumn
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.alignment: Qt.AlignTop
                canvas: root.studio.canvas
                cover: root.studio.cover
            }
            StickerSidePanel {
                Layout.preferredWidth: 360
                Layout.fillHeight: true
                Layout.alignment: Qt.AlignTop
                studio: root.studio
                card: canvasColumn.card
                cardSwapInterval: root.cardSwapInterval
            }
        }

        // Footer.
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.topMargin: 12
            Layout.bottomMargin: 12

            Row {
                objectName: "notice"
                Layout.fillWidth: true
                Layout.minimumWidth: 0
                visible: root.studio.feedbackNotice.shown
                spacing: 6
                clip: true

                KivoSymbol {
                    objectName: "noticeIcon"
                    anchors.verticalCenter: parent.verticalCenter
                    name: root.noticeIsSuccess ? "checkmark.circle.fill" : "exclamationmark.circle.fill"
                    color: root.noticeIsSuccess ? KivoPalette.green : KivoPalette.orange
                    size: KivoFonts.captionSize + 1
                }
                Text {
                    objectName: "noticeText"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.max(0, parent.width - x)
                    text: root.studio.feedbackNotice.text
                    textFormat: Text.PlainText
                    color: KivoPalette.primary
                    font: KivoFonts.caption(Font.Bold)
                    // A refusal says what was not done and why: it takes a second line rather than
                    // lose its reason.
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
            }
            Item {
                Layout.fillWidth: true
                visible: !root.studio.feedbackNotice.shown
            }
            KivoSoftButton {
                objectName: "saveAndCloseButton"
                text: "Lưu & Đóng"
                onClicked: {
                    root.studio.autoPersistStickers()
                    root.closeRequested()
                }
            }
            KivoPrimaryButton {
                objectName: "applyButton"
                text: DesktopTexts.stickerStudioApply
                symbol: "sparkles"
                busy: root.studio.isApplying
                enabled: !root.studio.isApplying
                onClicked: root.studio.applyAndSave()
            }
        }
    }

    KivoPictureWait {
        waiting: root.studio.pictureLoad.loading
        fileName: root.studio.pictureLoad.fileName
    }
}
