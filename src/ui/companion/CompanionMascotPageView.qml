pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Kivo

// The companion page: choose one of the companions, preview it large and alive, pick its material
// and colour, and reach the switches of the desktop mascot, the background mode and the 3D motion.
// It writes only the mascot preferences of the user defaults, each on a user action, which every mascot
// follows at once; the preview state lives as long as the page does.
Item {
    id: root

    required property KivoViewModel viewModel
    required property UserDefaults defaults
    required property BackgroundMode backgroundMode
    required property DesktopCompanionController desktopCompanion

    // The preview, started afresh each time the page is shown; never stored.
    property string previewState: "default"
    property int bounceKey: 0
    property int quoteIndex: 0
    // The spring the next rebuilt stage mascot fades in with; none for an immediate one.
    property var replaceSpring: undefined

    readonly property var paletteHexes: ["#6366f1", "#06b6d4", "#10b981", "#f59e0b", "#ef4444", "#ec4899",
                                         "#8b5cf6", "#475569"]
    readonly property var mascotQuotes: ["Hôm nay bạn cần phân loại dự án nào? Mình sẵn sàng hỗ trợ! 🚀",
                                         "Rê chuột qua lại mắt mình sẽ dõi theo bạn! 👀",
                                         "Bấm vào mình một cái để xem mình nhảy xoay 360° nha! ✨",
                                         DesktopTexts.companionQuoteTidyFolders, DesktopTexts.companionQuoteSticker,
                                         "Mỗi ngày dọn một chút, bàn làm việc sẽ luôn ngăn nắp! 🌿"]
    readonly property var companions: Companions.all
    readonly property string savedCompanionType: root.defaults.companionType
    // The companion the stage shows.
    readonly property companionBuddy activeBuddy: {
        const id = MascotLooks.activeBuddyId(savedCompanionType)
        return companions.find(buddy => buddy.id === id) ?? companions[0]
    }
    // The stored material as a raw value, smooth when the stored text is none; setActiveShading
    // stores one, even the one already shown, so a pick repairs a stored text that is none.
    readonly property string activeShading: MascotLooks.shading(root.defaults.mascotShading)

    objectName: "CompanionMascotPageView"

    // A card's pick; the colour and the material stay.
    function pick(id: string) {
        replaceSpring = Motion.companionPick
        root.defaults.companionType = id
        bounceKey += 1
    }
    function setActiveShading(shading: string) {
        root.defaults.mascotShading = shading
    }
    function openStickerStudio() {
        viewModel.studioSectionName = "Timeline"
        viewModel.navigation.pageName = "Studio"
    }

    KivoPage {
        anchors.fill: parent
    }

    // Wherever the pointer moves on the page, the stage's avatar turns towards it.
    HoverHandler {
        objectName: "pointerFeed"
        onPointChanged: {
            if (hovered)
                BotAvatarPointer.report(point.scenePosition)
        }
    }

    Flickable {
        id: scroller
        objectName: "scroller"
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds

        T.ScrollBar.vertical: T.ScrollBar {
            objectName: "scrollBar"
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

        ColumnLayout {
            id: column
            width: scroller.width
            spacing: 18

            KivoPageHeader {
                Layout.fillWidth: true
                Layout.leftMargin: 24
                Layout.rightMargin: 24
                Layout.topMargin: 16
                title: "Linh vật đồng hành"
                subtitle: DesktopTexts.companionSubtitle
            }

            CompanionHeroStage {
                objectName: "stage"
                page: root
                defaults: root.defaults
                Layout.fillWidth: true
                Layout.leftMargin: 24
                Layout.rightMargin: 24
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 24
                Layout.rightMargin: 24
                spacing: 12

                Text {
                    text: "Bộ sưu tập linh vật"
                    textFormat: Text.PlainText
                    color: KivoPalette.ink
                    font: KivoFonts.plain(15, Font.Bold)
                }

                GridLayout {
                    id: grid
                    objectName: "companionGrid"
                    Layout.fillWidth: true
                    // As many columns of at least 200 as fit.
                    columns: Math.max(1, Math.floor((width + columnSpacing) / (200 + columnSpacing)))
                    columnSpacing: 12
                    rowSpacing: 12

                    Repeater {
                        model: root.companions

                        delegate: CompanionCard {
                            required property companionBuddy modelData
                            buddy: modelData
                            chosen: root.savedCompanionType === modelData.id
                            Layout.fillWidth: true
                            Layout.minimumWidth: 10
                            Layout.preferredWidth: 10
                            onClicked: root.pick(modelData.id)
                        }
                    }
                }
            }

            // Each switch takes its own width where there is room and wraps its title where there is
            // not, so that the button beside it stays inside a small window.
            ColumnLayout {
                objectName: "footer"
                Layout.fillWidth: true
                Layout.topMargin: 4
                Layout.leftMargin: 24
                Layout.rightMargin: 24
                Layout.bottomMargin: 28
                spacing: 8

                RowLayout {
                    Layout.fillWidth: true

                    StoredSwitch {
                        objectName: "desktopMascotSwitch"
                        text: "Hiện bạn linh vật ở góc màn hình"
                        font: KivoFonts.plain(12, Font.DemiBold)
                        Layout.fillWidth: true
                        Layout.maximumWidth: implicitWidth
                        stored: root.desktopCompanion.isEnabled
                        onChangedTo: on => root.desktopCompanion.isEnabled = on
                    }
                    Item { Layout.fillWidth: true }
                    KivoSoftButton {
                        objectName: "resetPositionButton"
                        visible: root.desktopCompanion.isEnabled
                        text: "Đưa về góc màn hình"
                        fontSize: 10
                        onClicked: root.desktopCompanion.resetPosition()
                    }
                }
                RowLayout {
                    Layout.fillWidth: true

                    StoredSwitch {
                        objectName: "backgroundModeSwitch"
                        text: DesktopTexts.companionBackgroundMode
                        font: KivoFonts.plain(11.5, Font.Medium)
                        Layout.fillWidth: true
                        Layout.maximumWidth: implicitWidth
                        stored: root.backgroundMode.hideDockWhenClosed
                        onChangedTo: on => root.backgroundMode.hideDockWhenClosed = on
                    }
                    Item { Layout.fillWidth: true }
                }
                RowLayout {
                    Layout.fillWidth: true

                    StoredSwitch {
                        objectName: "motion3DSwitch"
                        text: "Hiệu ứng chuyển động 3D Canvas"
                        font: KivoFonts.plain(11.5, Font.Medium)
                        Layout.fillWidth: true
                        Layout.maximumWidth: implicitWidth
                        stored: root.defaults.use3DMascot
                        onChangedTo: on => root.defaults.use3DMascot = on
                    }
                    Item { Layout.fillWidth: true }
                    KivoSoftButton {
                        objectName: "stickerButton"
                        text: DesktopTexts.companionStickerButton
                        symbol: "sparkles"
                        onClicked: root.openStickerStudio()
                    }
                }
            }
        }
    }
}
