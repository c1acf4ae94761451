import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Kivo

// The colour chooser, over the window it is declared in: a field of saturation (across) and
// brightness (down) for one hue, the hue strip, optionally an opacity strip, and the colour's code.
// Everything in it is drawn with gradients, so it shows with every scene-graph renderer: Qt's own
// chooser draws its field with a shader, which the software renderer (chosen where OpenGL is drawn
// by the processor) leaves blank. Used like Qt's: set `selectedColor`, `open()`, read
// `selectedColor` in onAccepted.
T.Popup {
    id: root

    property string title: ""
    property color selectedColor: "white"
    // Whether the opacity can be chosen; without it the chosen colour is opaque.
    property bool showAlpha: false

    // The colour being chosen, kept as hue, saturation, brightness and opacity so that a grey keeps
    // the hue the user had (a colour value forgets it).
    property real hue: 0
    property real saturation: 0
    property real brightness: 1
    property real chosenOpacity: 1
    readonly property color currentColor: Qt.hsva(hue, saturation, brightness, showAlpha ? chosenOpacity : 1)
    readonly property color pureHue: Qt.hsva(hue, 1, 1, 1)
    // Set by "Đồng ý" and "Hủy": closing without either (Escape) answers as "Hủy".
    property bool answered: false

    signal accepted()
    signal rejected()

    function accept() {
        selectedColor = currentColor
        answered = true
        close()
        accepted()
    }
    function reject() {
        answered = true
        close()
        rejected()
    }
    // The functions here carry no type annotations: Qt 6.4's qmllint crashes on this file with them.
    function take(colour) {
        if (colour.hsvHue >= 0)
            hue = colour.hsvHue
        saturation = colour.hsvSaturation
        brightness = colour.hsvValue
        chosenOpacity = colour.a
    }
    // "#RRGGBB" (and "#AARRGGBB" with opacity), as the code field shows it.
    function code(colour) {
        const twoDigits = value => Math.round(value * 255).toString(16).padStart(2, "0").toUpperCase()
        const opacity = showAlpha ? twoDigits(colour.a) : ""
        return "#" + opacity + twoDigits(colour.r) + twoDigits(colour.g) + twoDigits(colour.b)
    }
    function takeCode(text) {
        const digits = text.trim().replace(/^#/, "")
        if (/^([0-9a-fA-F]{6}|[0-9a-fA-F]{8})$/.test(digits))
            take(Qt.color("#" + (digits.length === 8 && !showAlpha ? digits.slice(2) : digits)))
        codeField.text = code(currentColor)
    }

    parent: T.Overlay.overlay
    x: parent ? Math.round((parent.width - width) / 2) : 0
    y: parent ? Math.round((parent.height - height) / 2) : 0
    modal: true
    focus: true
    padding: 20
    closePolicy: T.Popup.CloseOnEscape
    implicitWidth: 340
    implicitHeight: implicitContentHeight + topPadding + bottomPadding

    onAboutToShow: {
        answered = false
        take(selectedColor)
        codeField.text = code(currentColor)
    }
    // Escape answers as "Hủy" does.
    onClosed: {
        if (!answered)
            rejected()
    }
    onCurrentColorChanged: {
        if (!codeField.activeFocus)
            codeField.text = code(currentColor)
    }

    T.Overlay.modal: Rectangle {
        color: KivoPalette.withAlpha(KivoPalette.ink, 0.18)
    }

    background: Item {
        KivoShadow {
            anchors.fill: parent
            radius: 16
            blur: 14
            offsetY: 6
            strength: 0.08
        }
        Rectangle {
            anchors.fill: parent
            radius: 16
            color: KivoPalette.card
            border.width: 1
            border.color: KivoPalette.withAlpha(KivoPalette.accent, 0.1)
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 14

        Text {
            Layout.fillWidth: true
            visible: root.title !== ""
            text: root.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: KivoPalette.ink
            font: KivoFonts.plain(14, Font.DemiBold)
        }

        // Saturation grows to the right, brightness upwards.
        Item {
            id: field
            objectName: "colorField"
            Layout.fillWidth: true
            Layout.preferredHeight: 180

            Rectangle {
                anchors.fill: parent
                radius: 8
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: "white" }
                    GradientStop { position: 1; color: root.pureHue }
                }
            }
            Rectangle {
                anchors.fill: parent
                radius: 8
                gradient: Gradient {
                    GradientStop { position: 0; color: "transparent" }
                    GradientStop { position: 1; color: "black" }
                }
            }
            Rectangle {
                x: root.saturation * field.width - width / 2
                y: (1 - root.brightness) * field.height - height / 2
                width: 14
                height: 14
                radius: 7
                color: Qt.hsva(root.hue, root.saturation, root.brightness, 1)
                border.width: 2
                border.color: "white"
            }
            MouseArea {
                anchors.fill: parent
                preventStealing: true
                function pick(mouse) {
                    root.saturation = Math.max(0, Math.min(1, mouse.x / width))
                    root.brightness = 1 - Math.max(0, Math.min(1, mouse.y / height))
                }
                onPressed: mouse => pick(mouse)
                onPositionChanged: mouse => pick(mouse)
            }
        }

        ColorStrip {
            objectName: "hueStrip"
            value: root.hue
            onPicked: value => root.hue = Math.min(value, 0.999)
            fill: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: Qt.hsva(0, 1, 1, 1) }
                GradientStop { position: 1 / 6; color: Qt.hsva(1 / 6, 1, 1, 1) }
                GradientStop { position: 2 / 6; color: Qt.hsva(2 / 6, 1, 1, 1) }
                GradientStop { position: 3 / 6; color: Qt.hsva(3 / 6, 1, 1, 1) }
                GradientStop { position: 4 / 6; color: Qt.hsva(4 / 6, 1, 1, 1) }
                GradientStop { position: 5 / 6; color: Qt.hsva(5 / 6, 1, 1, 1) }
                GradientStop { position: 1; color: Qt.hsva(1, 1, 1, 1) }
            }
        }
        ColorStrip {
            objectName: "opacityStrip"
            visible: root.showAlpha
            value: root.chosenOpacity
            onPicked: value => root.chosenOpacity = value
            fill: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: Qt.hsva(root.hue, root.saturation, root.brightness, 0) }
                GradientStop { position: 1; color: Qt.hsva(root.hue, root.saturation, root.brightness, 1) }
            }
        }

        RowLayout {
            spacing: 10

            Text {
                text: "Mã màu"
                textFormat: Text.PlainText
                color: KivoPalette.ink
                font: KivoFonts.plain(12)
            }
            KivoTextField {
                id: codeField
                objectName: "colorCode"
                Layout.fillWidth: true
                onEditingFinished: root.takeCode(text)
                onAccepted: root.accept()
            }
        }

        RowLayout {
            spacing: 10

            Text {
                text: "Màu"
                textFormat: Text.PlainText
                color: KivoPalette.ink
                font: KivoFonts.plain(12)
            }
            Rectangle {
                objectName: "colorSwatch"
                implicitWidth: 40
                implicitHeight: 24
                radius: 6
                color: root.currentColor
                border.width: 1
                border.color: KivoPalette.withAlpha(KivoPalette.ink, 0.2)
            }
            Item {
                Layout.fillWidth: true
            }
            KivoSoftButton {
                objectName: "colorCancel"
                text: "Hủy"
                onClicked: root.reject()
            }
            KivoPrimaryButton {
                objectName: "colorAccept"
                text: "Đồng ý"
                onClicked: root.accept()
            }
        }
    }

    // A strip drawn with `fill` and a marker at `value` (0 to 1); a press or drag picks a value.
    component ColorStrip: Item {
        id: strip

        property real value: 0
        property Gradient fill
        signal picked(real value)

        Layout.fillWidth: true
        implicitHeight: 16

        Rectangle {
            anchors.fill: parent
            radius: 4
            border.width: 1
            border.color: KivoPalette.withAlpha(KivoPalette.ink, 0.12)
            gradient: strip.fill
        }
        Rectangle {
            x: strip.value * (strip.width - width)
            anchors.verticalCenter: parent.verticalCenter
            width: 8
            height: strip.height + 6
            radius: 4
            color: "white"
            border.width: 1
            border.color: KivoPalette.withAlpha(KivoPalette.ink, 0.35)
        }
        MouseArea {
            anchors.fill: parent
            preventStealing: true
            onPressed: mouse => strip.picked(Math.max(0, Math.min(1, mouse.x / width)))
            onPositionChanged: mouse => strip.picked(Math.max(0, Math.min(1, mouse.x / width)))
        }
    }
}
