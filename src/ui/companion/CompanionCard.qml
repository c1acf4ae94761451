import QtQuick
import QtQuick.Layouts
import Kivo

// One companion of the companion page's collection: its badge, name and tagline, marked when it is
// the stored choice. The look turns with the companion-pick spring.
KivoPressButton {
    id: root

    // One of Companions.all.
    required property companionBuddy buddy
    property bool chosen: false

    readonly property color ownColor: {
        const shown = BotColors.display(buddy.defaultColor)
        return shown.valid ? shown : KivoPalette.accent
    }

    objectName: "companion_" + buddy.id
    Accessible.name: buddy.name
    Accessible.checkable: true
    Accessible.checked: chosen

    contentItem: holder

    Item {
        id: holder
        implicitWidth: row.implicitWidth + 20
        implicitHeight: row.implicitHeight + 20

        KivoShadow {
            anchors.fill: face
            radius: 14
            blur: 4
            offsetY: 2
            color: root.chosen ? KivoPalette.accent : "black"
            strength: root.chosen ? 0.12 : 0.02
        }
        Rectangle {
            id: face
            objectName: "cardFace"
            anchors.fill: parent
            radius: 14
            color: root.chosen ? KivoPalette.withAlpha(KivoPalette.accent, 0.1) : "white"
            border.width: root.chosen ? 1.6 : (root.visualFocus ? 1.2 : 0.8)
            border.color: root.chosen || root.visualFocus ? KivoPalette.accent
                                                          : KivoPalette.withAlpha(KivoPalette.primary, 0.06)

            Behavior on color {
                enabled: !Platform.reduceMotion
                ColorAnimation {
                    duration: Motion.springDuration(Motion.companionPick)
                    easing.type: Easing.OutCubic
                }
            }
        }

        RowLayout {
            id: row
            anchors.fill: parent
            anchors.margins: 10
            spacing: 10

            Rectangle {
                implicitWidth: 42
                implicitHeight: 42
                radius: 12
                color: KivoPalette.withAlpha(root.ownColor, 0.14)

                Image {
                    visible: root.buddy.isClassic2D
                    anchors.centerIn: parent
                    width: 28
                    height: 28
                    source: visible ? "qrc:/Kivo/assets/KivoAlienHappy.svg" : ""
                    sourceSize.width: 56
                    sourceSize.height: 56
                    fillMode: Image.PreserveAspectFit
                }
                Text {
                    visible: !root.buddy.isClassic2D
                    anchors.centerIn: parent
                    text: root.buddy.emoji
                    textFormat: Text.PlainText
                    font: KivoFonts.emoji(22)
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.minimumWidth: 0
                spacing: 2

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 4

                    Text {
                        objectName: "cardName"
                        Layout.fillWidth: false
                        Layout.maximumWidth: implicitWidth
                        text: root.buddy.name
                        textFormat: Text.PlainText
                        color: KivoPalette.ink
                        font: KivoFonts.plain(12.5, Font.Bold)
                        elide: Text.ElideRight
                    }
                    KivoSymbol {
                        objectName: "checkMark"
                        visible: root.chosen
                        name: "checkmark.circle.fill"
                        color: KivoPalette.accent
                        size: 11
                    }
                    Item { Layout.fillWidth: true }
                }
                Text {
                    Layout.fillWidth: true
                    text: root.buddy.tagline
                    textFormat: Text.PlainText
                    color: KivoPalette.secondary
                    font: KivoFonts.plain(10)
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }
        }
    }
}
