pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kivo

// The companion every mascot shows, and whether mascots may take their animated 3D look. The section
// writes only the user defaults, which every view bound to them follows at once; it never talks to
// the engine. A pick, or a tap on the preview, makes the preview mascot anew so it greets again.
KivoFormSection {
    id: root

    required property UserDefaults defaults
    // The preview mascot's identity: each new value builds a new mascot.
    property int bounceKey: 0

    readonly property var companions: Companions.all
    readonly property string storedId: defaults.companionType
    // An id that names no companion (an old "alien") shows the first one, and no card is chosen.
    readonly property var currentBuddy: companions.find(buddy => buddy.id === storedId) ?? companions[0]

    objectName: "CompanionMascotSettingsSection"
    title: "Linh vật đồng hành (Companion Mascot)"

    // Storing the same id again still restarts the preview.
    function pick(id: string) {
        root.defaults.companionType = id
        bounceKey += 1
    }

    RowLayout {
        objectName: "previewRow"
        Layout.fillWidth: true
        Layout.topMargin: 6
        Layout.bottomMargin: 6
        spacing: 16

        KivoPressButton {
            id: previewButton
            objectName: "previewButton"
            Accessible.name: "Nhấn vào để linh vật xoay/nhảy"
            onClicked: root.bounceKey += 1

            contentItem: previewStage

            Item {
                id: previewStage
                implicitWidth: 76
                implicitHeight: 76

                Repeater {
                    model: [root.bounceKey]

                    delegate: KivoMascot {
                        objectName: "previewMascot"
                        defaults: root.defaults
                        anchors.fill: parent
                        mood: KivoMascot.Welcoming
                        size: 76
                    }
                }
                Rectangle {
                    anchors.fill: parent
                    radius: 14
                    color: "transparent"
                    border.width: 1.5
                    border.color: KivoPalette.accent
                    visible: previewButton.visualFocus
                }
            }

            KivoToolTip {
                text: "Nhấn vào để linh vật xoay/nhảy"
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4

            RowLayout {
                Layout.fillWidth: true
                spacing: 6

                Text {
                    objectName: "currentName"
                    Layout.fillWidth: false
                    text: root.currentBuddy.name
                    textFormat: Text.PlainText
                    color: KivoPalette.primary
                    font: KivoFonts.plain(13, Font.DemiBold)
                }
                Text {
                    objectName: "currentEmoji"
                    text: root.currentBuddy.emoji
                    textFormat: Text.PlainText
                    font: KivoFonts.plain(20)
                }
            }
            Text {
                objectName: "currentTagline"
                Layout.fillWidth: true
                text: root.currentBuddy.tagline
                textFormat: Text.PlainText
                color: KivoPalette.secondary
                font: KivoFonts.plain(11)
                wrapMode: Text.Wrap
            }
            Text {
                Layout.fillWidth: true
                Layout.topMargin: 2
                text: "✨ Linh vật này sẽ xuất hiện ở Sidebar, Góc làm việc và Sticker Studio."
                textFormat: Text.PlainText
                color: KivoPalette.accent
                font: KivoFonts.plain(10)
                wrapMode: Text.Wrap
            }
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        Layout.topMargin: 4
        Layout.bottomMargin: 4
        spacing: 8

        Text {
            text: "Chọn nhân vật bạn thích"
            textFormat: Text.PlainText
            color: KivoPalette.primary
            font: KivoFonts.plain(12, Font.Bold)
        }

        GridLayout {
            objectName: "companionGrid"
            Layout.fillWidth: true
            columns: 2
            rowSpacing: 10
            columnSpacing: 10

            Repeater {
                model: root.companions

                delegate: KivoPressButton {
                    id: card

                    required property companionBuddy modelData
                    readonly property bool selected: root.storedId === modelData.id

                    objectName: "companion_" + modelData.id
                    // Two columns of equal share, however long a tagline is.
                    Layout.fillWidth: true
                    Layout.minimumWidth: 10
                    Layout.preferredWidth: 10
                    Accessible.name: modelData.name
                    Accessible.checkable: true
                    Accessible.checked: selected
                    onClicked: root.pick(modelData.id)

                    contentItem: cardFace

                    Rectangle {
                        id: cardFace
                        objectName: "cardFace"
                        implicitHeight: cardRow.implicitHeight + 16
                        radius: 10
                        color: card.selected ? KivoPalette.withAlpha(KivoPalette.accent, 0.12)
                                             : KivoPalette.withAlpha(KivoPalette.primary, 0.04)
                        border.width: card.visualFocus ? 1.8 : 1.2
                        border.color: card.selected || card.visualFocus ? KivoPalette.accent : "transparent"

                        Behavior on color {
                            enabled: !Platform.reduceMotion
                            ColorAnimation {
                                duration: Motion.springDuration(Motion.companionPick)
                                easing.type: Easing.OutCubic
                            }
                        }
                        Behavior on border.color {
                            enabled: !Platform.reduceMotion
                            ColorAnimation {
                                duration: Motion.springDuration(Motion.companionPick)
                                easing.type: Easing.OutCubic
                            }
                        }

                        RowLayout {
                            id: cardRow
                            anchors.fill: parent
                            anchors.leftMargin: 10
                            anchors.rightMargin: 10
                            anchors.topMargin: 8
                            anchors.bottomMargin: 8
                            spacing: 10

                            Text {
                                text: card.modelData.emoji
                                textFormat: Text.PlainText
                                font: KivoFonts.plain(26)
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                Layout.minimumWidth: 0
                                spacing: 2

                                Text {
                                    objectName: "cardName"
                                    Layout.fillWidth: true
                                    text: card.modelData.name
                                    textFormat: Text.PlainText
                                    color: card.selected ? KivoPalette.accent : KivoPalette.primary
                                    font: KivoFonts.rounded(12.5, card.selected ? Font.Bold : Font.Medium)
                                    elide: Text.ElideRight
                                }
                                Text {
                                    Layout.fillWidth: true
                                    text: card.modelData.tagline
                                    textFormat: Text.PlainText
                                    color: KivoPalette.secondary
                                    font: KivoFonts.plain(10)
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                }
                            }
                            KivoSymbol {
                                objectName: "checkMark"
                                name: "checkmark.circle.fill"
                                color: KivoPalette.accent
                                size: 14
                                // Springs in on the chosen card.
                                scale: card.selected ? 1 : 0
                                visible: card.selected || scale > 0

                                Behavior on scale {
                                    enabled: !Platform.reduceMotion
                                    KivoSpring { spring: Motion.companionPick }
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    StoredSwitch {
        objectName: "mascot3DSwitch"
        text: "Hiệu ứng 3D sống động (Bot Avatar Canvas)"
        stored: root.defaults.use3DMascot
        onChangedTo: on => root.defaults.use3DMascot = on
    }
    SettingsCaption {
        text: "Khi bật, linh vật sẽ tương tác theo chuyển động chuột, chớp mắt và nhún nhảy tự nhiên."
    }
}
