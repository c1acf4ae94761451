import QtQuick
import QtQuick.Layouts
import Kivo

// The name a staged move gives its file, editable in the review tray. It starts from the
// destination's name; Return or "Áp dụng tên" hands the typed name to the quick move. A refused
// name stays typed (the page's error line says why); an accepted one changes the destination, and
// the row then builds a fresh editor on it.
RowLayout {
    id: root

    required property QuickMoveFeature quickMove
    required property SortingReview review
    required property string operationId
    required property string destinationName
    property alias name: field.text

    objectName: "reviewName"
    spacing: 6

    function commit() {
        root.quickMove.editNameById(root.operationId, root.name)
    }

    KivoTextField {
        id: field
        objectName: "reviewNameField"
        // Filled as it is made, not once made: an editor that started empty showed "Áp dụng tên"
        // for a moment, and a row made while the list laid itself out kept the height that took.
        text: root.destinationName
        Layout.fillWidth: true
        Layout.maximumWidth: 300
        placeholderText: "Tên khi chuyển"
        onAccepted: root.commit()
    }
    KivoSoftButton {
        objectName: "applyName"
        visible: root.review.showsApplyName(root.name, root.destinationName)
        text: "Áp dụng tên"
        onClicked: root.commit()
    }
    Item {
        Layout.fillWidth: true
    }
}
