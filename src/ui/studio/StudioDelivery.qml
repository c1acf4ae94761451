pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kivo

// The delivery tool: with a project, its checklist, the handoff check, the start of a handoff
// archive and the whole inventory to review; with or without one, the history of exported archives
// and the export folders Kivo may still open. The confirmation itself is the page's. While the
// archive is made the whole page is disabled; this part shows no progress of its own.
ColumnLayout {
    id: root

    // For the files' thumbnails.
    required property KivoViewModel viewModel
    // Where the last archive's notice comes from.
    required property HandoffFeature handoffFeature
    required property StudioPage page
    required property StudioHandoff handoff
    required property StudioFiles files
    property Flickable viewport: null
    property color projectColor: KivoPalette.accent
    readonly property bool hasProject: page.projectID !== ""

    objectName: "StudioDelivery"
    spacing: 14

    Text {
        objectName: "noProject"
        visible: !root.hasProject
        text: "Chọn dự án để bàn giao."
        textFormat: Text.PlainText
        color: KivoPalette.secondary
        font: KivoFonts.plain(13)
    }

    ColumnLayout {
        objectName: "checklistPart"
        Layout.fillWidth: true
        visible: root.hasProject
        spacing: 14

        Text {
            objectName: "deliveryHeading"
            text: "Kiểm tra bàn giao"
            textFormat: Text.PlainText
            color: KivoPalette.primary
            font: KivoFonts.rounded(20, Font.Bold)
            Accessible.role: Accessible.Heading
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 10

            // Return adds nothing: an item is added only by the button.
            KivoTextField {
                objectName: "checklistLabel"
                Layout.fillWidth: true
                placeholderText: "Ví dụ: Đã duyệt PDF in"
                text: root.handoff.checklistLabel
                onTextEdited: root.handoff.checklistLabel = text
            }
            KivoSoftButton {
                objectName: "addItem"
                text: "Thêm"
                enabled: root.handoff.checklistLabelReady
                onClicked: root.handoff.addChecklistItem()
            }
        }
        // Rows come and go with the list: a Column holds them, because a layout that is resized
        // between a row's removal and its own next pass still measures the removed row.
        Column {
            Layout.fillWidth: true
            visible: root.handoff.checklistItems.count > 0
            spacing: 14

            Repeater {
                objectName: "checklist"
                model: root.handoff.checklistItems

                delegate: RowLayout {
                    id: item

                    required property bool checked
                    required property string id
                    required property string label

                    objectName: "item_" + item.id
                    width: parent ? parent.width : 0
                    spacing: 10

                    KivoCheckBox {
                        objectName: "itemCheck"
                        Layout.fillWidth: true
                        text: item.label
                        checked: item.checked
                        onToggleRequested: checked => root.handoff.setItemChecked(item.id, checked)
                    }
                    KivoSoftButton {
                        objectName: "removeItem"
                        text: "Gỡ"
                        onClicked: root.handoff.removeChecklistItem(item.id)
                    }
                }
            }
        }
        Text {
            objectName: "handoffSummary"
            Layout.fillWidth: true
            text: root.handoff.handoffSummary
            textFormat: Text.PlainText
            color: KivoPalette.primary
            font: KivoFonts.plain(13, Font.DemiBold)
            wrapMode: Text.WordWrap
        }
        Text {
            objectName: "limitsNote"
            Layout.fillWidth: true
            text: "ZIP gồm toàn bộ dự án, tối đa 20 GB / 10.000 mục / 24 cấp thư mục. Không sửa tệp khi đang nén."
            textFormat: Text.PlainText
            color: KivoPalette.secondary
            font: KivoFonts.plain(13)
            wrapMode: Text.WordWrap
        }
        KivoPrimaryButton {
            objectName: "reviewHandoff"
            text: "Duyệt và tạo ZIP…"
            symbol: "shippingbox.fill"
            enabled: root.handoff.canReviewHandoff
            onClicked: root.handoff.reviewHandoff()
        }
        // Why the button is off, right under it.
        Text {
            objectName: "handoffBlockedReason"
            Layout.fillWidth: true
            Layout.topMargin: -6
            visible: text !== ""
            text: root.handoff.handoffBlockedReason
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: KivoPalette.secondary
            font: KivoFonts.caption()
        }
        StudioNotice {
            objectName: "handoffNotice"
            Layout.fillWidth: true
            visible: root.handoffFeature.notice.shown
                     && root.handoffFeature.noticeProject === root.page.projectID
            text: root.handoffFeature.notice.text
        }
        StudioFileGrid {
            objectName: "reviewGrid"
            Layout.fillWidth: true
            viewModel: root.viewModel
            page: root.page
            files: root.files
            source: "inventory"
            viewport: root.viewport
        }
    }

    Rectangle {
        objectName: "divider"
        Layout.fillWidth: true
        implicitHeight: 1
        color: KivoPalette.withAlpha(KivoPalette.ink, 0.1)
    }

    KivoPillDisclosure {
        objectName: "history"
        Layout.fillWidth: true
        title: "Lịch sử xuất ZIP (không có hoàn tác)"
        color: root.projectColor

        // A Column, not a layout: see the checklist.
        Column {
            width: parent ? parent.width : 0
            spacing: 10

            Repeater {
                model: root.handoff.handoffRows

                delegate: ColumnLayout {
                    id: entry

                    required property string destination
                    required property string error
                    required property string title
                    required property int index

                    objectName: "handoff_" + index
                    width: parent ? parent.width : 0
                    spacing: 2

                    Text {
                        objectName: "handoffTitle"
                        Layout.fillWidth: true
                        text: entry.title
                        textFormat: Text.PlainText
                        color: KivoPalette.primary
                        font: KivoFonts.plain(13)
                        elide: Text.ElideMiddle
                    }
                    KivoSelectableText {
                        objectName: "handoffDestination"
                        Layout.fillWidth: true
                        text: entry.destination
                        font: KivoFonts.caption()
                        color: KivoPalette.primary
                    }
                    Text {
                        objectName: "handoffError"
                        Layout.fillWidth: true
                        visible: entry.error !== ""
                        text: entry.error
                        textFormat: Text.PlainText
                        color: KivoPalette.secondary
                        font: KivoFonts.caption()
                        wrapMode: Text.WordWrap
                    }
                }
            }
        }
    }

    KivoPillDisclosure {
        objectName: "exportFolders"
        Layout.fillWidth: true
        title: "Thư mục xuất được cấp quyền"
        color: root.projectColor

        // A Column, not a layout: see the checklist.
        Column {
            width: parent ? parent.width : 0
            spacing: 6

            Repeater {
                model: root.handoff.exportGrants

                delegate: RowLayout {
                    id: grant

                    required property string displayPath
                    required property string id

                    objectName: "grant_" + grant.id
                    width: parent ? parent.width : 0
                    spacing: 10

                    KivoSelectableText {
                        objectName: "grantPath"
                        Layout.fillWidth: true
                        text: grant.displayPath
                        font: KivoFonts.caption()
                        color: KivoPalette.primary
                    }
                    KivoSoftButton {
                        objectName: "stopAccess"
                        text: "Ngừng truy cập"
                        onClicked: root.handoff.removeExportGrant(grant.id)
                    }
                }
            }
        }
    }
}
