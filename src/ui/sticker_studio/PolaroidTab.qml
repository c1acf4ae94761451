pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Kivo

// The "Polaroid" tab: a polaroid of the project's newest picture, found by a search of its folder,
// or of a picture the user picks, with the handwritten caption and the clip chosen below. Caption and
// clip stay for every later polaroid.
ColumnLayout {
    id: root

    required property StickerPolaroid polaroid
    // The canvas card the sheet shows beside the tab: a polaroid added by a press, or found by the
    // search, grows in there.
    property StickerCanvasCard card: null
    // Whether the search runs: the studio's flag, unless a preview holds the busy form.
    property bool searching: polaroid.isScanningRecentImage

    // The clips, in the order of their buttons.
    readonly property var clipTypes: [
        { value: "paperclip", label: "📎 Kẹp giấy" },
        { value: "pin", label: "📌 Ghim đỏ" },
        { value: "tape", label: "🩹 Băng dính" }
    ]

    function addFromTab(add: var) {
        if (card)
            card.addFromTab(add)
        else
            add()
    }

    // The polaroid of the newest picture comes in after its search, at once after the busy flag falls.
    Connections {
        target: root.polaroid
        function onIsScanningRecentImageChanged() {
            if (!root.polaroid.isScanningRecentImage && root.card)
                root.card.arriveSoon()
        }
    }

    // A button's label row, centred in the width the button is given.
    component CentredRow: Item {
        default property alias content: row.data
        property alias spacing: row.spacing

        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight

        RowLayout {
            id: row
            anchors.centerIn: parent
        }
    }

    objectName: "polaroidBuilderView"
    spacing: 14

    Item {
        Layout.preferredHeight: 4 - root.spacing
    }

    Text {
        Layout.fillWidth: true
        text: "🪟 Thư Mục Hé Lộ Nội Dung"
        textFormat: Text.PlainText
        color: KivoPalette.primary
        font: KivoFonts.rounded(13, Font.Bold)
        Accessible.role: Accessible.Heading
    }
    Text {
        Layout.fillWidth: true
        wrapMode: Text.WordWrap
        text: "Dán một tấm ảnh Polaroid thò ra từ folder, hiển thị ảnh export mới nhất của dự án!"
        textFormat: Text.PlainText
        color: KivoPalette.secondary
        font: KivoFonts.caption2()
    }

    T.AbstractButton {
        id: search
        objectName: "searchRecentImage"
        Layout.fillWidth: true
        topPadding: 10
        bottomPadding: 10
        implicitHeight: implicitContentHeight + topPadding + bottomPadding
        enabled: !root.searching
        opacity: enabled ? 1 : 0.6
        text: "⚡️ Lấy ảnh mới nhất trong dự án"
        Accessible.name: text
        onClicked: root.polaroid.loadRecentProjectImage()

        background: Rectangle {
            radius: 10
            color: KivoPalette.withAlpha(KivoPalette.mint, 0.2)
            border.width: 1.2
            border.color: KivoPalette.mint
        }
        contentItem: CentredRow {
            spacing: 8

            KivoBusyIndicator {
                objectName: "searchSpinner"
                padding: 0
                size: 14
                running: root.searching
            }
            KivoSymbol {
                objectName: "searchSymbol"
                visible: !root.searching
                name: "sparkles"
                color: KivoPalette.primary
                size: 14
            }
            Text {
                text: search.text
                textFormat: Text.PlainText
                color: KivoPalette.primary
                font: KivoFonts.plain(12, Font.Bold)
            }
        }

        KivoFocusRing {
            shown: parent.visualFocus
        }
    }

    T.AbstractButton {
        id: pick
        objectName: "pickPolaroidImage"
        Layout.fillWidth: true
        topPadding: 8
        bottomPadding: 8
        implicitHeight: implicitContentHeight + topPadding + bottomPadding
        text: "Chọn ảnh từ máy tính…"
        Accessible.name: text
        onClicked: root.addFromTab(() => root.polaroid.pickManualPolaroidImage())

        background: Rectangle {
            radius: 10
            color: KivoPalette.withAlpha(KivoPalette.primary, 0.04)
            border.width: 1
            border.color: KivoPalette.withAlpha(KivoPalette.primary, 0.08)
        }
        contentItem: CentredRow {
            spacing: 6

            KivoSymbol {
                name: "photo.badge.plus"
                color: KivoPalette.primary
                size: 14
            }
            Text {
                text: pick.text
                textFormat: Text.PlainText
                color: KivoPalette.primary
                font: KivoFonts.plain(12, Font.Medium)
            }
        }

        KivoFocusRing {
            shown: parent.visualFocus
        }
    }

    // The options, boxed.
    Rectangle {
        Layout.fillWidth: true
        Layout.bottomMargin: 4
        implicitHeight: options.implicitHeight + 20
        radius: 12
        color: KivoPalette.withAlpha(KivoPalette.primary, 0.03)

        ColumnLayout {
            id: options
            x: 10
            y: 10
            width: parent.width - 20
            spacing: 8

            Text {
                text: "Ghi chú viết tay dưới ảnh:"
                textFormat: Text.PlainText
                color: KivoPalette.secondary
                font: KivoFonts.caption2(Font.Bold)
            }
            KivoTextField {
                objectName: "captionField"
                Layout.fillWidth: true
                implicitWidth: 120
                placeholderText: "Ví dụ: Post 15, Final Draft..."
                font: KivoFonts.caption()
                text: root.polaroid.polaroidCaptionInput
                // Return does nothing here: a polaroid is added by the buttons above.
                onTextEdited: root.polaroid.polaroidCaptionInput = text
            }
            Text {
                text: "Kiểu kẹp giữ:"
                textFormat: Text.PlainText
                color: KivoPalette.secondary
                font: KivoFonts.caption2(Font.Bold)
            }
            RowLayout {
                spacing: 8

                Repeater {
                    model: root.clipTypes

                    T.AbstractButton {
                        id: clip

                        required property var modelData
                        readonly property bool chosen: root.polaroid.polaroidClipType === modelData.value

                        objectName: "clip_" + modelData.value
                        leftPadding: 8
                        rightPadding: 8
                        topPadding: 5
                        bottomPadding: 5
                        implicitWidth: implicitContentWidth + leftPadding + rightPadding
                        implicitHeight: implicitContentHeight + topPadding + bottomPadding
                        text: modelData.label
                        Accessible.name: text
                        Accessible.checkable: true
                        Accessible.checked: chosen
                        onClicked: root.polaroid.polaroidClipType = modelData.value

                        background: Rectangle {
                            objectName: "clipFill"
                            radius: height / 2
                            color: clip.chosen ? KivoPalette.withAlpha(KivoPalette.mint, 0.25)
                                               : KivoPalette.withAlpha(KivoPalette.primary, 0.04)
                            border.width: 1
                            border.color: clip.chosen ? KivoPalette.mint : "transparent"
                        }
                        contentItem: Text {
                            text: clip.text
                            textFormat: Text.PlainText
                            color: KivoPalette.primary
                            font: KivoFonts.caption2(Font.Bold)
                        }

                        KivoFocusRing {
                            shown: parent.visualFocus
                        }
                    }
                }
            }
        }
    }
}
