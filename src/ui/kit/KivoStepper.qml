import QtQuick
import QtQuick.Templates as T
import Kivo

// A number changed in steps: its title, then a − and a + button. It shows the `value` it is given and
// never changes it itself: a press asks for the value one `stepSize` further, kept within `from` and
// `to`, through `stepped`; the caller stores it and the stepper follows:
//     KivoStepper {
//         text: "Từ " + page.minimumMB + " MB"
//         value: page.minimumMB
//         from: 0; to: 20000; stepSize: 10
//         onStepped: value => page.minimumMB = value
//     }
// A button is disabled once the value stands at or beyond its bound, so a value stored outside the
// range is shown as it is and only a press brings it back inside. Holding a button repeats it; with
// the focus, the arrow keys step as well. Numbers are whole or fractional as given.
T.Control {
    id: root

    // The title, with the value in it as the caller words it.
    property string text
    property real value: 0
    property real from: 0
    property real to: 100
    property real stepSize: 1
    readonly property bool canDecrease: enabled && value > from
    readonly property bool canIncrease: enabled && value < to

    // The value the user stepped to.
    signal stepped(real value)

    function decrease() {
        if (canDecrease)
            stepped(Math.min(to, Math.max(from, value - stepSize)))
    }
    function increase() {
        if (canIncrease)
            stepped(Math.min(to, Math.max(from, value + stepSize)))
    }

    // Templates leave the size to the style.
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    padding: 0
    // The title's font.
    font: KivoFonts.plain(13)
    focusPolicy: Qt.TabFocus
    opacity: enabled ? 1 : 0.45
    Accessible.role: Accessible.SpinBox
    Accessible.name: text
    Accessible.description: String(value)
    Accessible.focusable: true
    Keys.onUpPressed: root.increase()
    Keys.onDownPressed: root.decrease()

    component StepButton: T.AbstractButton {
        id: stepButton

        property string symbol

        implicitWidth: 28
        implicitHeight: 24
        padding: 0
        autoRepeat: true
        focusPolicy: Qt.NoFocus
        Accessible.name: text

        background: null
        contentItem: Item {
            KivoSymbol {
                anchors.centerIn: parent
                name: stepButton.symbol
                color: stepButton.pressed ? KivoPalette.accent : KivoPalette.primary
                size: 12
                opacity: stepButton.enabled ? 1 : 0.3
            }
        }
    }

    contentItem: content

    Row {
        id: content
        spacing: 10

        Text {
            objectName: "title"
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            textFormat: Text.PlainText
            color: KivoPalette.primary
            font: root.font
            visible: root.text !== ""
        }
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            implicitWidth: buttons.implicitWidth
            implicitHeight: buttons.implicitHeight
            radius: 8
            color: "white"
            border.width: 1
            border.color: KivoPalette.withAlpha(KivoPalette.accent, 0.18)

            KivoFocusRing {
                shown: root.visualFocus
                shapeRadius: parent.radius
            }

            Row {
                id: buttons

                StepButton {
                    objectName: "decrease"
                    text: "Giảm"
                    symbol: "minus"
                    enabled: root.canDecrease
                    onClicked: root.decrease()
                }
                Rectangle {
                    width: 1
                    height: 24
                    color: KivoPalette.withAlpha(KivoPalette.accent, 0.18)
                }
                StepButton {
                    objectName: "increase"
                    text: "Tăng"
                    symbol: "plus"
                    enabled: root.canIncrease
                    onClicked: root.increase()
                }
            }
        }
    }
}
