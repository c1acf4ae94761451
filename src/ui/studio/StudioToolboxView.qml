pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kivo

// The toolbox: one tile per tool in the toolbox's own order, the current tool marked. It keeps no
// state; pressing a tile, the current one too, hands its tool to `choose`.
Item {
    id: root

    // The raw value of the tool shown now.
    required property string selected

    signal choose(string section)

    implicitWidth: 470
    implicitHeight: column.implicitHeight + 44

    KivoBackdrop {
        anchors.fill: parent
    }
    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 22
        spacing: 18

        RowLayout {
            spacing: 8

            KivoSymbol {
                name: "sparkle"
                color: KivoPalette.ink
                size: 21
            }
            Text {
                text: "Hộp đồ nghề"
                textFormat: Text.PlainText
                color: KivoPalette.ink
                font: KivoFonts.rounded(21, Font.Bold)
                Accessible.role: Accessible.Heading
            }
            Item {
                Layout.fillWidth: true
            }
        }
        GridLayout {
            objectName: "toolGrid"
            Layout.fillWidth: true
            columns: 3
            columnSpacing: 12
            rowSpacing: 12

            Repeater {
                model: StudioTools.toolboxOrder

                delegate: KivoPressButton {
                    id: tile

                    required property string modelData
                    readonly property bool current: modelData === root.selected

                    objectName: "tool_" + modelData
                    Layout.fillWidth: true
                    Layout.minimumWidth: 10
                    Layout.preferredWidth: 10
                    padding: 14
                    text: StudioTools.toolTitle(modelData)
                    Accessible.name: text
                    Accessible.selected: current
                    transform: [hover.zoom, hover.shift]
                    onClicked: root.choose(modelData)

                    background: Rectangle {
                        radius: 18
                        color: StudioTools.toolTone(tile.modelData)

                        Rectangle {
                            anchors.fill: parent
                            radius: 18
                            color: "transparent"
                            border.width: 1.5
                            border.color: tile.current ? KivoPalette.accent : "transparent"
                        }
                    }
                    contentItem: ColumnLayout {
                        spacing: 10

                        RowLayout {
                            Layout.fillWidth: true

                            KivoSymbol {
                                objectName: "toolSymbol"
                                name: StudioTools.toolSymbol(tile.modelData)
                                color: KivoPalette.ink
                                size: 22
                                rotation: tile.current ? -8 : -3
                            }
                            Item {
                                Layout.fillWidth: true
                            }
                            KivoSymbol {
                                objectName: "checkmark"
                                visible: tile.current
                                name: "checkmark.circle.fill"
                                color: KivoPalette.accent
                                size: 16
                            }
                        }
                        Text {
                            Layout.fillWidth: true
                            Layout.preferredHeight: 32
                            verticalAlignment: Text.AlignTop
                            text: tile.text
                            textFormat: Text.PlainText
                            color: KivoPalette.ink
                            font: KivoFonts.rounded(12, Font.DemiBold)
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                        }
                    }

                    KivoInteraction {
                        id: hover
                        hoverScale: 1.035
                        lift: 2
                    }
                }
            }
        }
    }
}
