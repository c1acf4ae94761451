pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kivo

// One checked operation of the plan sheet: the file, for a rename its name field, where it comes
// from and goes to, and for a blocked operation the reason in Vietnamese with what can be done
// about it, checking it again and dropping every operation blocked alike included. What is typed into the name field goes to the sheet's typed names at every keystroke.
ColumnLayout {
    id: root

    // The roles of ViewRows::check it shows, and its place in the list.
    required property string id
    required property string type
    required property string sourceName
    required property string sourcePath
    required property string destinationName
    required property string destinationPath
    required property string issue
    required property string dropAlikeLabel
    required property int index
    required property ReviewFeature reviewFeature
    required property PlanReviewState review

    readonly property string operationId: root.id
    readonly property string currentName: review.currentName(review.names, operationId, root.destinationName)
    readonly property bool pendingEdit: review.pendingEdit(review.names, operationId, root.destinationName)
    readonly property bool blocked: root.issue !== ""

    objectName: "checkRow"
    spacing: 5

    Item {
        implicitHeight: 1
    }
    KivoNameText {
        objectName: "sourceName"
        Layout.fillWidth: true
        Layout.leftMargin: 12
        Layout.rightMargin: 12
        text: root.sourceName
        color: KivoPalette.primary
        font: KivoFonts.plain(13, Font.DemiBold)
    }
    RowLayout {
        objectName: "nameEditor"
        Layout.fillWidth: true
        Layout.leftMargin: 12
        Layout.rightMargin: 12
        visible: root.type === "rename"

        KivoTextField {
            objectName: "nameField"
            Layout.fillWidth: true
            placeholderText: "Tên mới"
            text: root.currentName
            onTextEdited: root.review.setName(root.operationId, text)
        }
        KivoSoftButton {
            objectName: "updateButton"
            text: "Cập nhật"
            enabled: root.pendingEdit
            onClicked: root.reviewFeature.editRenameById(root.operationId, root.currentName)
        }
    }
    KivoSelectableText {
        objectName: "sourcePath"
        Layout.fillWidth: true
        Layout.leftMargin: 12
        Layout.rightMargin: 12
        text: "TỪ  " + root.sourcePath
        font: KivoFonts.caption()
        color: KivoPalette.secondary
        wrapMode: TextEdit.WrapAnywhere
    }
    KivoSelectableText {
        objectName: "destinationPath"
        Layout.fillWidth: true
        Layout.leftMargin: 12
        Layout.rightMargin: 12
        text: "ĐẾN  " + root.destinationPath
        font: KivoFonts.caption()
        color: KivoPalette.secondary
        wrapMode: TextEdit.WrapAnywhere
    }
    Text {
        objectName: "issue"
        Layout.fillWidth: true
        Layout.leftMargin: 12
        Layout.rightMargin: 12
        visible: root.blocked
        text: Translator.kivoMessageVietnamese(root.issue)
        textFormat: Text.PlainText
        color: KivoPalette.red
        font: KivoFonts.plain(12)
        wrapMode: Text.Wrap
    }
    RowLayout {
        objectName: "conflictActions"
        Layout.leftMargin: 12
        Layout.rightMargin: 12
        visible: root.blocked

        KivoSoftButton {
            objectName: "keepBothButton"
            visible: root.review.offersKeepBoth(root.issue)
            enabled: root.review.keepBothEnabled(root.type)
            text: "Giữ cả hai (đổi tên bản mới)"
            onClicked: root.reviewFeature.keepBothById(root.operationId)
        }
        KivoSoftButton {
            objectName: "skipButton"
            text: "Bỏ qua"
            onClicked: root.reviewFeature.skipOperationById(root.operationId)
        }
        // Every operation refused for this same reason, at once: a batch into a project on another
        // disk is refused row after row.
        KivoSoftButton {
            objectName: "skipAlikeButton"
            visible: root.dropAlikeLabel !== ""
            text: root.dropAlikeLabel
            onClicked: root.reviewFeature.skipRefusedAlikeById(root.operationId)
        }
        // Once the cause is dealt with elsewhere: the plan is checked again where it stands, and a
        // file changed since it was planned is planned again as it is now.
        KivoSoftButton {
            objectName: "recheckButton"
            text: "Kiểm tra lại"
            onClicked: root.reviewFeature.recheck()
        }
    }
    // Why "Giữ cả hai" is off for an undo.
    Text {
        objectName: "keepBothBlocked"
        Layout.fillWidth: true
        Layout.leftMargin: 12
        Layout.rightMargin: 12
        visible: root.blocked && root.review.offersKeepBoth(root.issue) && !root.review.keepBothEnabled(root.type)
        text: "Hoàn tác đưa tệp về đúng tên và chỗ cũ nên không thể đặt tên khác cho bản mới."
        textFormat: Text.PlainText
        color: KivoPalette.secondary
        font: KivoFonts.caption()
        wrapMode: Text.Wrap
    }
    Item {
        implicitHeight: 1
    }
    // Between rows, none after the last.
    Rectangle {
        Layout.fillWidth: true
        Layout.leftMargin: 12
        Layout.rightMargin: 12
        visible: root.ListView.view !== null && root.index < root.ListView.view.count - 1
        implicitHeight: 1
        color: KivoPalette.withAlpha(KivoPalette.ink, 0.07)
    }
}
