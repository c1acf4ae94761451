pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Kivo

// The "Linh vật" tab: the live avatar of a chosen shape with a mood to try on it, the two mascot
// pictures, eight emoji companions, and a button that seats the selected sticker on the folder's tab
// perch. The type tiles and mood chips only change the preview; the other buttons add a sticker.
ColumnLayout {
    id: root

    required property StickerBuddies buddies
    // The canvas card the sheet shows beside the tab: an added buddy grows in there and a snapped one
    // springs to the perch.
    property StickerCanvasCard card: null

    readonly property var moods: [
        { label: "Thư thái", mood: "default" },
        { label: "Làm việc", mood: "working" },
        { label: "Ngủ gật", mood: "sleeping" }
    ]
    readonly property var avatarTypes: [
        { type: "alien", name: "Kivo Alien", emoji: "🛸" }, // Untranslated: a name.
        { type: "pill", name: "Capsule Pill", emoji: "💊" }, // Untranslated: a name.
        { type: "cat", name: "Mèo Cam", emoji: "🐱" },
        { type: "clover", name: "Cỏ 4 Lá", emoji: "🍀" },
        { type: "star", name: "Ngôi Sao", emoji: "⭐" },
        { type: "cloud", name: "Mây Trắng", emoji: "☁\uFE0F" },
        { type: "droid", name: "Droid AI", emoji: "🤖" }, // Untranslated: a name.
        { type: "ghost", name: "Bé Ma", emoji: "👻" }
    ]
    readonly property var mascots: [
        { buddyID: "kivo_happy", name: "Kivo Vui Vẻ", icon: "KivoAlienHappy" },
        { buddyID: "kivo_sleepy", name: "Kivo Đang Ngủ", icon: "KivoAlienRest" }
    ]
    readonly property var companions: [
        { id: "cat", name: "Mèo Cam Ngủ", emoji: "🐱" },
        { id: "coffee", name: "Cà Phê Nóng", emoji: "☕\uFE0F" },
        { id: "cactus", name: "Xương Rồng", emoji: "🪴" },
        { id: "duck", name: "Vịt Vàng", emoji: "🦆" },
        { id: "shiba", name: "Cún Shiba", emoji: "🐶" },
        { id: "panda", name: "Gấu Trúc", emoji: "🐼" },
        { id: "ghost", name: "Bé Ma Cute", emoji: "👻" },
        { id: "rocket", name: "Phi Thuyền", emoji: "🚀" }
    ]

    // The alien wears the app's blue; every other shape its own colour (none given).
    readonly property string previewColor: buddies.selectedBotType === "alien" ? "#087BEA" : ""

    function addFromTab(add: var) {
        if (card)
            card.addFromTab(add)
        else
            add()
    }
    function snapSelectedBuddyToTab() {
        if (card)
            card.snap(() => buddies.snapSelectedBuddyToTab())
        else
            buddies.snapSelectedBuddyToTab()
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

    objectName: "deskBuddiesView"
    spacing: 14

    Item {
        Layout.preferredHeight: 4 - root.spacing
    }

    Text {
        Layout.fillWidth: true
        text: "🐾 Linh Vật Đồng Hành (Desk Buddies)"
        textFormat: Text.PlainText
        color: KivoPalette.primary
        font: KivoFonts.rounded(13, Font.Bold)
        Accessible.role: Accessible.Heading
    }
    Text {
        Layout.fillWidth: true
        wrapMode: Text.WordWrap
        text: "Linh vật 3D sống động (hoặc sticker) để gác ngay ngắn lên mép tab thư mục của bạn!"
        textFormat: Text.PlainText
        color: KivoPalette.secondary
        font: KivoFonts.caption2()
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 10

        // The preview card.
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: previewRow.implicitHeight + 20
            radius: 14
            color: KivoPalette.withAlpha(KivoPalette.primary, 0.03)

            RowLayout {
                id: previewRow
                x: 10
                y: 10
                width: parent.width - 20
                spacing: 12

                BotAvatar {
                    id: preview
                    objectName: "previewAvatar"
                    Layout.preferredWidth: 88
                    Layout.preferredHeight: 88
                    type: root.buddies.selectedBotType
                    botState: root.buddies.selectedBotState
                    size: 88
                    color: BotColors.parse(root.previewColor)
                    shading: "plastic"
                    interactive: true
                    silhouetteShadowColor: Qt.rgba(0, 0, 0, 0.12)
                    silhouetteShadowRadius: 5
                    silhouetteShadowOffset: Qt.point(0, 3)
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 5

                    Text {
                        Layout.fillWidth: true
                        wrapMode: Text.WordWrap
                        text: "Linh vật 3D sống động (Bot Avatar)"
                        textFormat: Text.PlainText
                        color: KivoPalette.primary
                        font: KivoFonts.rounded(12.5, Font.Bold)
                    }
                    Text {
                        Layout.fillWidth: true
                        wrapMode: Text.WordWrap
                        text: "Chạm vào để xoay 360°, rê chuột mắt sẽ dõi theo!"
                        textFormat: Text.PlainText
                        color: KivoPalette.secondary
                        font: KivoFonts.plain(10)
                    }
                    RowLayout {
                        spacing: 4

                        Repeater {
                            model: root.moods

                            T.AbstractButton {
                                id: chip

                                required property var modelData
                                readonly property bool chosen: root.buddies.selectedBotState === modelData.mood

                                objectName: "mood_" + modelData.mood
                                leftPadding: 6
                                rightPadding: 6
                                topPadding: 3
                                bottomPadding: 3
                                implicitWidth: implicitContentWidth + leftPadding + rightPadding
                                implicitHeight: implicitContentHeight + topPadding + bottomPadding
                                text: modelData.label
                                Accessible.name: text
                                Accessible.checkable: true
                                Accessible.checked: chosen
                                onClicked: root.buddies.selectedBotState = modelData.mood

                                background: Rectangle {
                                    radius: height / 2
                                    color: chip.chosen ? KivoPalette.accent
                                                       : KivoPalette.withAlpha(KivoPalette.primary, 0.06)
                                }
                                contentItem: Text {
                                    text: chip.text
                                    textFormat: Text.PlainText
                                    color: chip.chosen ? "white" : KivoPalette.primary
                                    font: KivoFonts.plain(9.5, chip.chosen ? Font.Bold : Font.Medium)
                                }

                                KivoFocusRing {
                                    shown: parent.visualFocus
                                }
                            }
                        }
                    }
                    T.AbstractButton {
                        id: addAvatar
                        objectName: "addAvatarBuddy"
                        leftPadding: 9
                        rightPadding: 9
                        topPadding: 4
                        bottomPadding: 4
                        implicitWidth: implicitContentWidth + leftPadding + rightPadding
                        implicitHeight: implicitContentHeight + topPadding + bottomPadding
                        text: "Gác bé 3D lên mép Tab"
                        Accessible.name: text
                        onClicked: root.addFromTab(() => root.buddies.add3DBotBuddy(root.buddies.selectedBotType))

                        background: Rectangle {
                            radius: height / 2
                            color: KivoPalette.withAlpha(KivoPalette.mint, 0.4)
                        }
                        contentItem: RowLayout {
                            spacing: 4

                            KivoSymbol {
                                name: "plus.circle.fill"
                                color: KivoPalette.accent
                                size: 11
                            }
                            Text {
                                text: addAvatar.text
                                textFormat: Text.PlainText
                                color: KivoPalette.accent
                                font: KivoFonts.rounded(10.5, Font.Bold)
                            }
                        }

                        KivoFocusRing {
                            shown: parent.visualFocus
                        }
                    }
                }
            }
        }

        GridLayout {
            Layout.fillWidth: true
            columns: 4
            columnSpacing: 6
            rowSpacing: 6

            Repeater {
                model: root.avatarTypes

                T.AbstractButton {
                    id: tile

                    required property var modelData
                    readonly property bool chosen: root.buddies.selectedBotType === modelData.type

                    objectName: "botType_" + modelData.type
                    Layout.fillWidth: true
                    Layout.preferredWidth: 10
                    Layout.minimumWidth: 10
                    topPadding: 6
                    bottomPadding: 6
                    leftPadding: 0
                    rightPadding: 0
                    implicitHeight: implicitContentHeight + topPadding + bottomPadding
                    text: modelData.name
                    Accessible.name: text
                    Accessible.checkable: true
                    Accessible.checked: chosen
                    onClicked: root.buddies.selectedBotType = modelData.type

                    background: Rectangle {
                        radius: 10
                        color: tile.chosen ? KivoPalette.withAlpha(KivoPalette.accent, 0.14)
                                           : KivoPalette.withAlpha(KivoPalette.primary, 0.04)
                        border.width: 1.2
                        border.color: tile.chosen ? KivoPalette.accent : "transparent"
                    }
                    contentItem: ColumnLayout {
                        spacing: 3

                        // One line of the emoji's own height: a variation selector would
                        // otherwise bring the taller line of a fallback font.
                        Text {
                            Layout.alignment: Qt.AlignHCenter
                            Layout.preferredHeight: 26
                            verticalAlignment: Text.AlignVCenter
                            text: tile.modelData.emoji
                            textFormat: Text.PlainText
                            font: KivoFonts.emoji(22)
                        }
                        Text {
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignHCenter
                            text: tile.text
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            color: KivoPalette.primary
                            font: KivoFonts.plain(9.5, tile.chosen ? Font.Bold : Font.Medium)
                        }
                    }

                    KivoFocusRing {
                        shown: parent.visualFocus
                    }
                }
            }
        }
    }

    Text {
        text: "Hoặc dán sticker 2D:"
        textFormat: Text.PlainText
        color: KivoPalette.secondary
        font: KivoFonts.plain(11, Font.Bold)
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 12

        Repeater {
            model: root.mascots

            T.AbstractButton {
                id: mascot

                required property var modelData

                objectName: "mascot_" + modelData.buddyID
                Layout.fillWidth: true
                Layout.preferredWidth: 10
                topPadding: 10
                bottomPadding: 10
                implicitHeight: implicitContentHeight + topPadding + bottomPadding
                text: modelData.name
                Accessible.name: text
                onClicked: root.addFromTab(() => root.buddies.addKivoMascotBuddy(modelData.buddyID))

                background: Rectangle {
                    radius: 14
                    color: KivoPalette.withAlpha(KivoPalette.primary, 0.04)
                    border.width: 1.2
                    border.color: KivoPalette.withAlpha(KivoPalette.mint, 0.4)
                }
                contentItem: ColumnLayout {
                    spacing: 6

                    Image {
                        Layout.alignment: Qt.AlignHCenter
                        Layout.preferredWidth: 48
                        Layout.preferredHeight: 48
                        source: "qrc:/Kivo/assets/" + mascot.modelData.icon + ".svg"
                        sourceSize.width: 96
                        sourceSize.height: 96
                        fillMode: Image.PreserveAspectFit
                        smooth: true
                    }
                    Text {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: mascot.text
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: KivoPalette.primary
                        font: KivoFonts.caption2(Font.Bold)
                    }
                }

                KivoFocusRing {
                    shown: parent.visualFocus
                }
            }
        }
    }

    GridLayout {
        Layout.fillWidth: true
        columns: 4
        columnSpacing: 8
        rowSpacing: 8

        Repeater {
            model: root.companions

            T.AbstractButton {
                id: companion

                required property var modelData

                objectName: "companion_" + modelData.id
                Layout.fillWidth: true
                Layout.preferredWidth: 10
                Layout.minimumWidth: 10
                topPadding: 8
                bottomPadding: 8
                leftPadding: 0
                rightPadding: 0
                implicitHeight: implicitContentHeight + topPadding + bottomPadding
                text: modelData.name
                Accessible.name: text
                onClicked: root.addFromTab(() => root.buddies.addCompanionBuddy(modelData.id, modelData.emoji))

                background: Rectangle {
                    radius: 12
                    color: KivoPalette.withAlpha(KivoPalette.primary, 0.04)
                    border.width: 1
                    border.color: KivoPalette.withAlpha(KivoPalette.primary, 0.06)
                }
                contentItem: ColumnLayout {
                    spacing: 4

                    Text {
                        Layout.alignment: Qt.AlignHCenter
                        Layout.preferredHeight: 38
                        verticalAlignment: Text.AlignVCenter
                        text: companion.modelData.emoji
                        textFormat: Text.PlainText
                        font: KivoFonts.emoji(32)
                    }
                    Text {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: companion.text
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: KivoPalette.primary
                        font: KivoFonts.plain(9, Font.Medium)
                    }
                }

                KivoFocusRing {
                    shown: parent.visualFocus
                }
            }
        }
    }

    T.AbstractButton {
        id: snap
        objectName: "snapToTab"
        Layout.fillWidth: true
        Layout.bottomMargin: 4
        topPadding: 8
        bottomPadding: 8
        implicitHeight: implicitContentHeight + topPadding + bottomPadding
        text: "Gác lên mép Tab thư mục (1-Click)"
        Accessible.name: text
        Accessible.description: snapTip.text
        onClicked: root.snapSelectedBuddyToTab()

        background: Rectangle {
            radius: height / 2
            color: KivoPalette.withAlpha(KivoPalette.mint, 0.18)
            border.width: 1
            border.color: KivoPalette.withAlpha(KivoPalette.mint, 0.35)
        }
        contentItem: CentredRow {
            spacing: 6

            KivoSymbol {
                name: "arrow.up.to.line"
                color: KivoPalette.primary
                size: 12
            }
            Text {
                text: snap.text
                textFormat: Text.PlainText
                color: KivoPalette.primary
                font: KivoFonts.caption(Font.Bold)
            }
        }

        KivoToolTip {
            id: snapTip
            objectName: "snapTip"
            text: "Căn tự động cho linh vật ngồi ngay ngắn trên mép tab trên cùng của folder"
        }

        KivoFocusRing {
            shown: parent.visualFocus
        }
    }
}
