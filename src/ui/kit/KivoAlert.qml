import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Kivo

// A modal alert over the window: title, message and one button, or with `cancelText` a cancel
// button before it. The main button answers `accepted`, the cancel button `cancelled`; Escape
// answers as the cancel button when there is one, else as the main button. The alert opens with the
// keyboard's focus, ring shown, on the main button, or on the cancel button when the main one is
// `destructive`; Space and Return press the button the user sees marked, and Tab stays between the
// two. `destructive` marks a main button that
// erases something; `buttonEnabled` false holds the main button back while what it asks for cannot
// happen. `closed` follows every way of closing, after the answer:
//     KivoAlert {
//         title: "Xóa?"
//         buttonText: "Xóa"
//         cancelText: "Hủy"
//         destructive: true
//         onAccepted: model.erase()
//     }
T.Popup {
    id: root

    property string title
    property string message
    property string buttonText
    property string cancelText
    property bool destructive: false
    property bool buttonEnabled: true
    // Whether a button answered since the alert opened; Escape answers in `closed` otherwise.
    property bool answered: false

    signal accepted()
    signal cancelled()

    function answer(accept: bool) {
        if (answered)
            return
        answered = true
        if (accept)
            accepted()
        else
            cancelled()
    }

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    width: 340
    // Templates leave the size to the style.
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    modal: true
    focus: true
    padding: 22
    closePolicy: T.Popup.CloseOnEscape
    onAboutToShow: answered = false
    onOpened: {
        const safe = cancelText !== "" && (destructive || !buttonEnabled)
        const first = button(safe ? "alertCancelButton" : "alertButton")
        if (first !== null && first.visible && first.enabled)
            first.forceActiveFocus(Qt.TabFocusReason)
    }
    onClosed: answer(cancelText === "" && buttonEnabled)

    // The content's button named `name` (its content is made late, so it is found, not named by id).
    function button(name: string): Item {
        const pending = [contentItem]
        while (pending.length > 0) {
            const item = pending.shift()
            if (item.objectName === name)
                return item
            // An index walk: Qt 6.4's list properties are not iterable with for…of.
            for (let index = 0; index < item.children.length; ++index)
                pending.push(item.children[index])
        }
        return null
    }
    function confirm() {
        if (!buttonEnabled)
            return
        answer(true)
        close()
    }

    T.Overlay.modal: Rectangle {
        color: KivoPalette.withAlpha(KivoPalette.ink, 0.18)
    }

    background: Item {
        KivoShadow {
            anchors.fill: parent
            radius: 18
            blur: 16
            offsetY: 8
            strength: 0.07
        }
        Rectangle {
            anchors.fill: parent
            radius: 18
            color: KivoPalette.card
            border.width: 1
            border.color: KivoPalette.withAlpha(KivoPalette.accent, 0.07)
        }
    }

    contentItem: ColumnLayout {
        spacing: 10
        Keys.onReturnPressed: root.confirm()
        Keys.onEnterPressed: root.confirm()

        Text {
            objectName: "alertTitle"
            Layout.fillWidth: true
            text: root.title
            textFormat: Text.PlainText
            color: KivoPalette.primary
            font: KivoFonts.rounded(15, Font.Bold)
            wrapMode: Text.Wrap
        }
        Text {
            objectName: "alertMessage"
            Layout.fillWidth: true
            text: root.message
            textFormat: Text.PlainText
            color: KivoPalette.secondary
            font: KivoFonts.plain(13)
            wrapMode: Text.Wrap
            visible: text !== ""
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            Layout.topMargin: 6
            spacing: 8

            KivoSoftButton {
                objectName: "alertCancelButton"
                text: root.cancelText
                visible: root.cancelText !== ""
                onClicked: {
                    root.answer(false)
                    root.close()
                }
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
            }
            KivoPrimaryButton {
                objectName: "alertButton"
                text: root.buttonText
                enabled: root.buttonEnabled
                fillColor: !enabled ? KivoPalette.gray : root.destructive ? KivoPalette.red : KivoPalette.accent
                onClicked: root.confirm()
            }
        }
    }
}
