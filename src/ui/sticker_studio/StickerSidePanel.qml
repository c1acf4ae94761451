pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Kivo

// The right-hand column of the sticker studio: the cover material (a strip of chips, the card stack
// or the user's own picture), the folder's colour, and the accessory tabs with the chosen tab's
// stickers below. It keeps nothing of its own: every choice is the studio's, so the canvas follows
// at once.
Item {
    id: root

    // The studio, whose tab the panel shows and whose parts it hands to the tabs.
    required property StickerStudio studio
    // The canvas card, through which the tabs' additions animate; null adds without animation.
    property StickerCanvasCard card: null
    // Seconds between two turns of the card stack.
    property real cardSwapInterval: 3.5

    // The folder's look, which the material and colour sections choose.
    readonly property StickerCover cover: studio.cover
    readonly property bool customChosen: cover.folderSkin === "custom"
    // The chosen tab by its place in the tab table: labels, polaroid, buddies, the four emoji sets,
    // the user's own stickers.
    readonly property int tabIndex: {
        const tabs = studio.stickerTabs
        for (let i = 0; i < tabs.length; ++i) {
            if (tabs[i].id === studio.activeTab)
                return i
        }
        return 0
    }
    // The chosen tab's view.
    readonly property Item tabView: [labelsView, polaroidView, buddiesView, emojiView, emojiView, emojiView,
                                     emojiView, customView][tabIndex]
    readonly property var emojiSets: [studio.emoji.expressionEmojis, studio.emoji.vibeEmojis,
                                      studio.emoji.foodEmojis, studio.emoji.techEmojis]

    objectName: "sidebarControls"
    implicitWidth: 360

    component SectionTitle: Text {
        textFormat: Text.PlainText
        color: KivoPalette.primary
        font: KivoFonts.rounded(13, Font.Bold)
        Accessible.role: Accessible.Heading
    }

    KivoShadow {
        anchors.fill: parent
        radius: 20
        blur: 10
        offsetY: 4
        strength: 0.04
    }
    Rectangle {
        anchors.fill: parent
        radius: 20
        color: KivoPalette.card
        border.width: 1
        border.color: KivoPalette.withAlpha(KivoPalette.primary, 0.06)
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12

        // The cover material.
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 6

            RowLayout {
                Layout.fillWidth: true

                SectionTitle {
                    text: "Chất liệu bìa"
                }
                Item {
                    Layout.fillWidth: true
                }
                T.AbstractButton {
                    id: stackToggle
                    objectName: "cardSwapToggle"
                    implicitWidth: implicitContentWidth + leftPadding + rightPadding
                    implicitHeight: implicitContentHeight + topPadding + bottomPadding
                    leftPadding: 8
                    rightPadding: 8
                    topPadding: 3
                    bottomPadding: 3
                    text: root.cover.showCardSwap3D ? "Thu gọn 3D" : "🎴 3D Card Swap" // Untranslated: the stack's name.
                    Accessible.role: Accessible.Button
                    Accessible.name: text
                    onClicked: root.cover.showCardSwap3D = !root.cover.showCardSwap3D

                    background: Rectangle {
                        radius: height / 2
                        color: root.cover.showCardSwap3D ? KivoPalette.accent
                                                          : KivoPalette.withAlpha(KivoPalette.mint, 0.35)
                        border.width: stackToggle.visualFocus ? 1.5 : 0
                        border.color: KivoPalette.accent
                    }
                    contentItem: Row {
                        spacing: 4

                        KivoSymbol {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "square.3.layers.3d.down.right"
                            color: root.cover.showCardSwap3D ? "white" : KivoPalette.accent
                            size: 12
                        }
                        Text {
                            objectName: "cardSwapToggleText"
                            anchors.verticalCenter: parent.verticalCenter
                            text: stackToggle.text
                            textFormat: Text.PlainText
                            color: root.cover.showCardSwap3D ? "white" : KivoPalette.accent
                            font: KivoFonts.rounded(10.5, Font.Bold)
                        }
                    }

                    KivoFocusRing {
                        shown: parent.visualFocus
                    }
                }
                T.AbstractButton {
                    id: coverButton
                    objectName: "customSkinButton"
                    visible: root.customChosen
                    padding: 0
                    implicitWidth: implicitContentWidth
                    implicitHeight: implicitContentHeight
                    text: root.cover.hasCustomSkin ? "Đổi ảnh…" : "Tải ảnh…"
                    Accessible.role: Accessible.Button
                    Accessible.name: text
                    opacity: down ? 0.6 : 1
                    onClicked: root.cover.chooseCustomSkin()

                    background: Rectangle {
                        anchors.fill: parent
                        anchors.margins: -3
                        radius: 4
                        color: "transparent"
                        border.width: coverButton.visualFocus ? 1.5 : 0
                        border.color: KivoPalette.accent
                    }

                    contentItem: Row {
                        spacing: 4

                        KivoSymbol {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "photo.badge.plus"
                            color: KivoPalette.accent
                            size: KivoFonts.caption2Size
                        }
                        Text {
                            objectName: "customSkinButtonText"
                            anchors.verticalCenter: parent.verticalCenter
                            text: coverButton.text
                            textFormat: Text.PlainText
                            color: KivoPalette.accent
                            font: KivoFonts.caption2(Font.Bold)
                        }
                    }

                    KivoFocusRing {
                        shown: parent.visualFocus
                    }
                }
            }

            // The card stack, boxed; made anew each time it is shown, so it starts from its first
            // card, and gone while hidden.
            Item {
                id: stackHolder
                Layout.fillWidth: true
                Layout.preferredHeight: root.cover.showCardSwap3D ? stackBox.implicitHeight : 0
                visible: Layout.preferredHeight > 0
                // Clipped only while it opens or closes: at rest the fanned cards may reach past it.
                clip: Layout.preferredHeight < stackBox.implicitHeight

                Behavior on Layout.preferredHeight {
                    enabled: !Platform.reduceMotion
                    KivoSpring { spring: Motion.stickerCardStack }
                }

                Rectangle {
                    id: stackBox
                    width: parent.width
                    implicitHeight: stackColumn.implicitHeight + 16
                    height: implicitHeight
                    radius: 14
                    color: KivoPalette.withAlpha(KivoPalette.primary, 0.02)
                    opacity: root.cover.showCardSwap3D ? 1 : 0

                    Behavior on opacity {
                        enabled: !Platform.reduceMotion
                        NumberAnimation { duration: Motion.springDuration(Motion.stickerCardStack) }
                    }

                    ColumnLayout {
                        id: stackColumn
                        x: 8
                        y: 8
                        width: parent.width - 16
                        spacing: 6

                        Item {
                            id: stackFrame
                            Layout.fillWidth: true
                            Layout.preferredHeight: 220 + 36

                            // Made while shown, and made anew each time.
                            Repeater {
                                model: root.cover.showCardSwap3D ? 1 : 0

                                CardSwapView {
                                    objectName: "cardStack"
                                    // In its 220-point frame the front card is centred and the cards
                                    // behind it rise up and to the right; the frame is moved so that
                                    // the whole fan sits in the box.
                                    x: -stepX * 1.3
                                    y: 38
                                    width: stackFrame.width
                                    height: 220
                                    every: root.cardSwapInterval
                                    auto: true
                                    cardWidth: 155
                                    cardHeight: 200
                                    onCardSelected: card => root.cover.cardSelected(card.id)
                                }
                            }
                        }
                        Text {
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            text: "✨ Kéo hoặc click thẻ trên cùng để lật ra sau · Tự động áp dụng bìa folder"
                            textFormat: Text.PlainText
                            color: KivoPalette.secondary
                            font: KivoFonts.plain(10, Font.Medium)
                        }
                    }
                }
            }

            StickerChipStrip {
                id: materialStrip
                objectName: "materialStrip"

                Repeater {
                    model: root.cover.folderSkinOptions

                    StickerStripChip {
                        required property var modelData

                        objectName: "material_" + modelData.id
                        text: modelData.title
                        symbol: modelData.icon
                        selected: root.cover.folderSkin === modelData.id
                        onClicked: root.cover.selectMaterial(modelData.id)
                        onActiveFocusChanged: if (activeFocus) materialStrip.reveal(this)
                    }
                }
            }
        }

        // The folder's colour.
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 6

            SectionTitle {
                text: "Màu thư mục"
            }
            StickerChipStrip {
                id: colorStrip
                objectName: "colorStrip"
                gap: 8

                Repeater {
                    model: root.cover.colorPresets

                    T.AbstractButton {
                        id: swatch

                        required property var modelData

                        objectName: "swatch_" + modelData.name
                        implicitWidth: 22
                        implicitHeight: 22
                        padding: 0
                        activeFocusOnTab: true
                        Accessible.role: Accessible.Button
                        Accessible.name: modelData.name
                        onClicked: root.cover.folderColor = modelData.color
                        onActiveFocusChanged: if (activeFocus) colorStrip.reveal(this)

                        background: Rectangle {
                            radius: width / 2
                            color: root.cover.drawnColor(swatch.modelData.color)

                            Rectangle {
                                objectName: "ring"
                                anchors.fill: parent
                                radius: width / 2
                                color: "transparent"
                                border.width: 2
                                border.color: root.cover.colorSelected(root.cover.folderColor, swatch.modelData.color)
                                              ? KivoPalette.primary
                                              : (swatch.visualFocus ? KivoPalette.accent : "transparent")
                            }
                        }

                        KivoFocusRing {
                            shown: parent.visualFocus
                        }
                    }
                }
                T.AbstractButton {
                    id: pickerWell
                    objectName: "colorPicker"
                    implicitWidth: 22
                    implicitHeight: 22
                    padding: 0
                    activeFocusOnTab: true
                    Accessible.role: Accessible.Button
                    Accessible.name: "Màu khác"
                    onActiveFocusChanged: if (activeFocus) colorStrip.reveal(this)
                    onClicked: {
                        colorDialog.selectedColor = root.cover.drawnColor(root.cover.folderColor)
                        colorDialog.open()
                    }

                    background: Rectangle {
                        radius: 5
                        color: "white"
                        border.width: pickerWell.visualFocus ? 1.5 : 0.8
                        border.color: pickerWell.visualFocus ? KivoPalette.accent
                                                             : KivoPalette.withAlpha(KivoPalette.primary, 0.2)

                        Rectangle {
                            objectName: "pickerColor"
                            anchors.fill: parent
                            anchors.margins: 3
                            radius: 3
                            color: root.cover.drawnColor(root.cover.folderColor)
                        }
                    }

                    KivoFocusRing {
                        shown: parent.visualFocus
                    }
                }
            }
        }

        // The accessory tabs.
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 6

            SectionTitle {
                text: "Kho Phụ kiện & Sticker"
            }
            StickerChipStrip {
                id: tabStrip
                objectName: "tabStrip"

                Repeater {
                    model: root.studio.stickerTabs

                    StickerStripChip {
                        required property var modelData

                        objectName: "tab_" + modelData.id
                        text: modelData.label
                        symbol: modelData.icon
                        iconSize: 10
                        gap: 4
                        sidePadding: 9
                        selectedOpacity: 0.22
                        selected: root.studio.activeTab === modelData.id
                        onClicked: root.studio.activeTab = modelData.id
                        onActiveFocusChanged: if (activeFocus) tabStrip.reveal(this)
                    }
                }
            }
        }

        // The chosen tab's stickers, taking the height that is left.
        Flickable {
            id: tabScroll
            objectName: "tabContentScroll"
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: width
            contentHeight: tabContent.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            flickableDirection: Flickable.VerticalFlick
            clip: true

            T.ScrollBar.vertical: T.ScrollBar {
                id: tabBar
                policy: T.ScrollBar.AlwaysOn
                visible: size < 1
                padding: 2
                implicitWidth: 10
                contentItem: Rectangle {
                    implicitWidth: 6
                    radius: width / 2
                    color: KivoPalette.withAlpha(KivoPalette.ink, 0.28)
                }
            }

            // Every kind of tab, only the chosen one shown (a hidden one takes no room).
            Column {
                id: tabContent
                objectName: "tabContent"
                width: tabScroll.width - (tabBar.visible ? tabBar.width : 0)

                LabelsAndWashiTab {
                    id: labelsView
                    width: parent.width
                    visible: root.tabIndex <= 0
                    labels: root.studio.labels
                }
                PolaroidTab {
                    id: polaroidView
                    width: parent.width
                    visible: root.tabIndex === 1
                    polaroid: root.studio.polaroid
                    card: root.card
                }
                DeskBuddiesTab {
                    id: buddiesView
                    width: parent.width
                    visible: root.tabIndex === 2
                    buddies: root.studio.buddies
                    card: root.card
                }
                EmojiGrid {
                    id: emojiView
                    width: parent.width
                    visible: root.tabIndex >= 3 && root.tabIndex <= 6
                    emoji: root.studio.emoji
                    emojis: root.emojiSets[root.tabIndex - 3] ?? []
                }
                CustomStickerTab {
                    id: customView
                    width: parent.width
                    visible: root.tabIndex === 7
                    custom: root.studio.custom
                }
            }
            // A new tab starts at its top.
            Connections {
                target: root.studio
                function onActiveTabChanged() {
                    tabScroll.contentY = 0
                }
            }
        }
    }

    // The kit's colour chooser, without opacity: opacity is never written.
    KivoColorDialog {
        id: colorDialog
        objectName: "colorDialog"
        title: "Màu thư mục"
        onAccepted: root.cover.pickColor(selectedColor)
    }
}
