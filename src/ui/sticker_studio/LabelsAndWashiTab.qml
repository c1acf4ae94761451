pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Kivo

// The "Nhãn & Washi" tab: an embossed label with the user's text in a chosen tape colour, the washi
// tapes and the status badges. Each button adds one sticker to the studio's design.
ColumnLayout {
    id: root

    required property StickerLabels labels

    objectName: "labelsAndWashiView"
    spacing: 14

    component SectionTitle: Text {
        textFormat: Text.PlainText
        color: KivoPalette.primary
        font: KivoFonts.rounded(12, Font.Bold)
        Accessible.role: Accessible.Heading
    }

    Item {
        Layout.preferredHeight: 4 - root.spacing
    }

    // The label, boxed.
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: labelRows.implicitHeight + 20
        radius: 12
        color: KivoPalette.withAlpha(KivoPalette.primary, 0.03)

        ColumnLayout {
            id: labelRows
            x: 10
            y: 10
            width: parent.width - 20
            spacing: 8

            SectionTitle {
                Layout.fillWidth: true
                text: "🏷️ Nhãn Dập Nổi Dymo"
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 8

                KivoTextField {
                    objectName: "dymoField"
                    Layout.fillWidth: true
                    implicitWidth: 120
                    placeholderText: "Nội dung nhãn..."
                    font: KivoFonts.monospaced(12, Font.Bold)
                    text: root.labels.dymoInput
                    // Return does nothing here: a label is added by its button only.
                    onTextEdited: root.labels.dymoInput = text
                }

                T.AbstractButton {
                    id: pasteButton
                    objectName: "pasteDymo"
                    padding: 0
                    implicitWidth: implicitContentWidth + 20
                    implicitHeight: Math.max(24, implicitContentHeight + 10)
                    text: "Dán nhãn (+)"
                    Accessible.name: text
                    onClicked: root.labels.pasteDymoLabel()

                    background: Rectangle {
                        radius: 6
                        color: pasteButton.down ? Qt.darker(KivoPalette.accent, 1.15) : KivoPalette.accent
                    }
                    contentItem: Text {
                        text: pasteButton.text
                        textFormat: Text.PlainText
                        color: "white"
                        font: KivoFonts.plain(11, Font.Bold)
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }

                    KivoFocusRing {
                        shown: parent.visualFocus
                    }
                }
            }

            RowLayout {
                spacing: 8

                Text {
                    text: "Màu băng:"
                    textFormat: Text.PlainText
                    color: KivoPalette.secondary
                    font: KivoFonts.plain(10)
                }

                Repeater {
                    model: root.labels.dymoColors

                    T.AbstractButton {
                        id: swatch

                        required property var modelData
                        readonly property bool chosen: root.labels.dymoColor === modelData.hex

                        objectName: "dymoColor_" + modelData.name
                        implicitWidth: 18
                        implicitHeight: 18
                        padding: 0
                        Accessible.name: modelData.name
                        Accessible.checkable: true
                        Accessible.checked: chosen
                        onClicked: root.labels.dymoColor = modelData.hex

                        background: Rectangle {
                            radius: 9
                            color: ProjectColors.display(swatch.modelData.hex)

                            Rectangle {
                                objectName: "ring"
                                anchors.fill: parent
                                radius: 9
                                color: "transparent"
                                border.width: 2
                                border.color: swatch.chosen ? KivoPalette.primary : "transparent"
                            }
                        }

                        KivoFocusRing {
                            shown: parent.visualFocus
                        }
                    }
                }
            }
        }
    }

    SectionTitle {
        text: "📐 Băng Dính Washi Tape"
    }

    GridLayout {
        Layout.fillWidth: true
        columns: 2
        rowSpacing: 8
        columnSpacing: 8

        Repeater {
            model: root.labels.washiPresets

            T.AbstractButton {
                id: washi

                required property var modelData

                objectName: "washi_" + modelData.pattern
                Layout.fillWidth: true
                Layout.preferredWidth: 10
                leftPadding: 10
                rightPadding: 10
                topPadding: 6
                bottomPadding: 6
                implicitHeight: implicitContentHeight + topPadding + bottomPadding
                Accessible.name: modelData.name
                onClicked: root.labels.addWashiTape(modelData.pattern, modelData.text)

                background: Rectangle {
                    radius: 8
                    color: KivoPalette.withAlpha(KivoPalette.primary, 0.05)
                    border.width: 1
                    border.color: KivoPalette.withAlpha(KivoPalette.primary, 0.08)
                }
                contentItem: RowLayout {
                    spacing: 4

                    Text {
                        Layout.fillWidth: true
                        text: washi.modelData.name
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: KivoPalette.primary
                        font: KivoFonts.plain(11, Font.Bold)
                    }
                    Text {
                        text: "dán +"
                        textFormat: Text.PlainText
                        color: KivoPalette.secondary
                        font: KivoFonts.plain(10)
                    }
                }

                KivoFocusRing {
                    shown: parent.visualFocus
                }
            }
        }
    }

    SectionTitle {
        text: "📌 Tem Trạng Thái"
    }

    GridLayout {
        Layout.fillWidth: true
        Layout.bottomMargin: 4
        columns: 2
        rowSpacing: 8
        columnSpacing: 8

        Repeater {
            model: root.labels.badgeTemplates

            T.AbstractButton {
                id: badge

                required property var modelData
                required property int index

                objectName: "badge_" + index
                Layout.fillWidth: true
                Layout.preferredWidth: 10
                leftPadding: 8
                rightPadding: 8
                topPadding: 6
                bottomPadding: 6
                implicitHeight: implicitContentHeight + topPadding + bottomPadding
                Accessible.name: modelData.text
                onClicked: root.labels.addBadgeSticker(modelData.text, modelData.color)

                background: Rectangle {
                    radius: 6
                    color: ProjectColors.display(badge.modelData.color)
                    border.width: 1.2
                    border.color: "white"
                }
                contentItem: Text {
                    text: badge.modelData.text
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    color: "white"
                    font: KivoFonts.rounded(11, Font.ExtraBold)
                }

                KivoFocusRing {
                    shown: parent.visualFocus
                }
            }
        }
    }
}
