import QtQuick
import QtQuick.Layouts
import QtQuick.Shapes
import Kivo

// The companion page's top card: the chosen companion large and alive, its speech bubble, and the
// pickers of its previewed state, material and colour. It keeps no state of its own: everything is
// the page's, which it reads and writes.
Item {
    id: root

    // The CompanionMascotPageView (untyped: the page names this type in turn).
    required property var page
    required property UserDefaults defaults

    readonly property companionBuddy buddy: page.activeBuddy
    readonly property bool isClassic: buddy.isClassic2D
    readonly property string customColor: root.defaults.mascotCustomColor
    // The custom colour when one is set, else the companion's own; the accent when it is no colour.
    readonly property color stageColor: {
        const shown = BotColors.display(customColor !== "" ? customColor : buddy.defaultColor)
        return shown.valid ? shown : KivoPalette.accent
    }
    // The avatar's colour: a custom colour that is no colour falls back to the companion's, and
    // neither leaves the avatar its own.
    readonly property botColor avatarColor: {
        const custom = BotColors.parse(customColor)
        return custom.valid ? custom : BotColors.parse(buddy.defaultColor)
    }
    readonly property string mascotKind: isClassic ? "classic"
                                       : buddy.type === "" || !root.defaults.use3DMascot ? "emoji" : "avatar"
    // The mascot's identity: a new value builds a new mascot. A change of state keeps it.
    readonly property string mascotKey: mascotKind === "classic" ? "classic-" + page.bounceKey
                                      : mascotKind === "emoji" ? "emoji"
                                      : [buddy.id, page.bounceKey, root.defaults.mascotShading, customColor].join("-")
    // The mascot now shown, and the same again by kind (null when it is of another kind).
    readonly property var mascot: keyed.item
    readonly property var classicItem: mascot?.objectName === "classicMascot" ? mascot : null
    readonly property var emojiItem: mascot?.objectName === "emojiMascot" ? mascot : null
    readonly property var avatarItem: mascot?.objectName === "stageAvatar" ? mascot : null

    // A click in the avatar box that the avatar itself does not take.
    function tapStage() {
        page.replaceSpring = undefined
        page.bounceKey += 1
        page.quoteIndex = (page.quoteIndex + 1) % page.mascotQuotes.length
        if (!Platform.reduceMotion)
            quoteSpring.restart()
    }
    function storeColor(text: string) {
        page.replaceSpring = Motion.companionSwatch
        root.defaults.mascotCustomColor = text
        page.bounceKey += 1
    }
    function takeWellColor(picked: color) {
        page.replaceSpring = undefined
        root.defaults.mascotCustomColor = MascotLooks.colorWellText(picked)
        page.bounceKey += 1
    }

    implicitWidth: content.implicitWidth
    implicitHeight: content.implicitHeight + 32

    Shape {
        id: card

        readonly property real corner: 20

        anchors.fill: parent

        ShapePath {
            strokeColor: KivoPalette.withAlpha(KivoPalette.accent, 0.14)
            strokeWidth: 1
            fillGradient: LinearGradient {
                x1: 0
                y1: 0
                x2: card.width
                y2: card.height
                GradientStop { position: 0; color: KivoPalette.withAlpha(root.stageColor, 0.12) }
                GradientStop { position: 0.5; color: KivoPalette.withAlpha(KivoPalette.mint, 0.16) }
                GradientStop { position: 1; color: Qt.rgba(1, 1, 1, 0.85) }
            }
            startX: card.corner
            startY: 0.5
            PathLine { x: card.width - card.corner; y: 0.5 }
            PathArc { x: card.width - 0.5; y: card.corner; radiusX: card.corner - 0.5; radiusY: card.corner - 0.5 }
            PathLine { x: card.width - 0.5; y: card.height - card.corner }
            PathArc { x: card.width - card.corner; y: card.height - 0.5; radiusX: card.corner - 0.5; radiusY: card.corner - 0.5 }
            PathLine { x: card.corner; y: card.height - 0.5 }
            PathArc { x: 0.5; y: card.height - card.corner; radiusX: card.corner - 0.5; radiusY: card.corner - 0.5 }
            PathLine { x: 0.5; y: card.corner }
            PathArc { x: card.corner; y: 0.5; radiusX: card.corner - 0.5; radiusY: card.corner - 0.5 }
        }
    }

    ColumnLayout {
        id: content
        anchors.horizontalCenter: parent.horizontalCenter
        y: 16
        spacing: 10

        // The avatar box: only its height is set, its width is the mascot's.
        Item {
            id: avatarBox
            objectName: "avatarBox"
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: keyed.implicitWidth
            implicitHeight: 115

            KeyedContent {
                id: keyed
                objectName: "stageMascot"
                anchors.centerIn: parent
                key: root.mascotKey
                fadeSpring: root.page.replaceSpring
                content: root.mascotKind === "classic" ? classicMascot
                       : root.mascotKind === "emoji" ? emojiMascot : avatarMascot
            }
            // The avatar takes the clicks on itself; this one has the rest of the box.
            TapHandler {
                objectName: "stageTap"
                onTapped: root.tapStage()
            }
            // Above the box: under it stands the companion's name, which the tip would hide.
            KivoToolTip {
                objectName: "stageTip"
                above: true
                text: "Nhấn vào để linh vật nhảy xoay 360°"
            }
        }

        ColumnLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: 3

            RowLayout {
                Layout.alignment: Qt.AlignHCenter
                spacing: 6

                Text {
                    objectName: "buddyName"
                    text: root.buddy.name
                    textFormat: Text.PlainText
                    color: KivoPalette.ink
                    font: KivoFonts.rounded(16, Font.Bold)
                }
                Text {
                    objectName: "buddyEmoji"
                    text: root.buddy.emoji
                    textFormat: Text.PlainText
                    font: KivoFonts.emoji(16)
                }
            }
            Rectangle {
                id: bubble
                objectName: "bubble"
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: quote.implicitWidth + 32
                implicitHeight: quote.implicitHeight + 8
                radius: height / 2
                color: Qt.rgba(1, 1, 1, 0.75)
                border.width: 0.8
                border.color: KivoPalette.withAlpha(KivoPalette.primary, 0.06)

                Text {
                    id: quote
                    objectName: "quote"
                    anchors.centerIn: parent
                    text: root.page.mascotQuotes[root.page.quoteIndex]
                    textFormat: Text.PlainText
                    color: KivoPalette.secondary
                    font: KivoFonts.plain(11, Font.Medium)
                }

                // The new quote settles in with a small spring.
                KivoSpring {
                    id: quoteSpring
                    target: bubble
                    property: "scale"
                    from: 0.94
                    to: 1
                    spring: Motion.companionQuote
                }
            }
        }

        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 2
            spacing: 12

            KivoSegmented {
                objectName: "statePicker"
                Layout.preferredWidth: 220
                Layout.maximumWidth: 220
                Accessible.name: "Trạng thái"
                entries: [{ value: "default", title: "🕹️ Tự do" }, { value: "working", title: "⚡ Làm việc" },
                          { value: "sleeping", title: "💤 Đi ngủ" }]
                value: root.page.previewState
                onActivated: value => root.page.previewState = value
            }
            // Named for assistive technology only, as the state picker beside it: within its 130
            // points the button shows the chosen material whole.
            KivoMenuButton {
                objectName: "materialPicker"
                visible: !root.isClassic
                Layout.maximumWidth: 130
                bordered: true
                fontSize: 12
                Accessible.name: "Chất liệu"
                entries: [{ value: "smooth", title: "Mịn (Smooth)" }, { value: "plastic", title: "Nhựa bóng" },
                          { value: "crisp", title: "Sắc nét" }, { value: "flat", title: "Phẳng" }]
                value: root.page.activeShading
                onActivated: value => root.page.setActiveShading(value)
            }
        }

        CompanionColorRow {
            objectName: "colorRow"
            visible: !root.isClassic
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 2
            hexes: root.page.paletteHexes
            customColor: root.customColor
            stageColor: root.stageColor
            onColorChosen: text => root.storeColor(text)
            onWellColorChosen: picked => root.takeWellColor(picked)
        }
    }

    // The stage's settings of whichever mascot is shown; the same mascot takes a new state.
    Binding {
        target: root.classicItem
        property: "mood"
        value: root.page.previewState === "sleeping" ? KivoMascot.Sleepy
             : root.page.previewState === "working" ? KivoMascot.Happy : KivoMascot.Curious
    }
    Binding {
        target: root.classicItem
        property: "defaults"
        value: root.defaults
    }
    Binding {
        target: root.emojiItem
        property: "text"
        value: root.buddy.emoji
    }
    Binding {
        target: root.avatarItem
        property: "type"
        value: root.buddy.type
    }
    Binding {
        target: root.avatarItem
        property: "botState"
        value: root.page.previewState
    }
    Binding {
        target: root.avatarItem
        property: "color"
        value: root.avatarColor
    }
    Binding {
        target: root.avatarItem
        property: "shading"
        value: root.page.activeShading
    }

    Component {
        id: classicMascot
        KivoMascot {
            objectName: "classicMascot"
            size: 110
            force2D: true
        }
    }
    Component {
        id: emojiMascot
        Text {
            objectName: "emojiMascot"
            textFormat: Text.PlainText
            font: KivoFonts.emoji(70)
        }
    }
    Component {
        id: avatarMascot
        BotAvatar {
            objectName: "stageAvatar"
            size: 105
            interactive: true
        }
    }
}
