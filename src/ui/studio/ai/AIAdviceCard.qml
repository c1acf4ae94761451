import QtQuick
import QtQuick.Layouts
import Kivo

// One online-AI record of the studio's AI tool: the file and where its request stands, and for a
// record with advice the proposed project, category and confidence, a name field that starts at the
// proposed name, and the model's reason. A suggestion can be renamed through a reviewed plan, kept
// as the file's project, or left as it is; a failed request can be allowed one more attempt. The
// card keeps only the typed name; everything else is the record's row and goes through `workbench`.
CalmSurface {
    id: root

    // A row of AIWorkbenchChoices::recordRow.
    required property var record
    required property OnlineAIFeature onlineAI
    // An action runs: the card's buttons wait.
    required property bool busy
    required property AIWorkbenchState workbench
    // The row's values; a card whose row has gone reads empty ones until it goes too.
    readonly property string recordId: record?.id ?? ""
    readonly property string filename: record?.filename ?? ""
    readonly property string statusText: record?.statusText ?? ""
    readonly property bool hasAdvice: record?.hasAdvice ?? false
    readonly property string projectLine: record?.projectLine ?? ""
    readonly property string reason: record?.reason ?? ""
    readonly property bool suggestionRow: record?.suggestionRow ?? false
    readonly property bool offersProjectChoice: record?.offersProjectChoice ?? false
    readonly property bool projectSaved: record?.projectSaved ?? false
    readonly property bool hasNote: record?.hasNote ?? false
    readonly property string note: record?.note ?? ""
    readonly property bool retryRow: record?.retryRow ?? false
    // The name to rename to, as typed. It starts at the advised name once, when the card first has
    // the advice: a card is made as soon as its request is out, before any answer, and the answer
    // then arrives in the same card.
    property string name
    property bool nameFromAdvice: false

    function startName() {
        if (nameFromAdvice)
            return
        name = record?.initialName ?? ""
        nameFromAdvice = hasAdvice
    }

    objectName: "AIAdviceCard"
    Component.onCompleted: startName()
    onHasAdviceChanged: startName()
    tone: CalmTone.Violet
    radius: 22
    padding: 16

    contentItem: ColumnLayout {
        spacing: 10

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            KivoNameText {
                objectName: "cardTitle"
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                text: root.filename
                color: KivoPalette.ink
                font: KivoFonts.plain(13, Font.DemiBold)
            }
            Text {
                objectName: "cardStatus"
                Layout.alignment: Qt.AlignVCenter
                text: root.statusText
                textFormat: Text.PlainText
                color: KivoPalette.primary
                font: KivoFonts.caption()
            }
        }
        Text {
            objectName: "cardProject"
            Layout.fillWidth: true
            visible: root.hasAdvice
            text: root.projectLine
            textFormat: Text.PlainText
            color: KivoPalette.secondary
            font: KivoFonts.caption()
            wrapMode: Text.Wrap
        }
        KivoTextField {
            objectName: "cardName"
            Layout.fillWidth: true
            visible: root.hasAdvice
            placeholderText: "Tên tệp đề xuất"
            text: root.name
            onTextEdited: root.name = text
        }
        KivoSelectableText {
            objectName: "cardReason"
            Layout.fillWidth: true
            visible: root.hasAdvice
            text: root.reason
            font: KivoFonts.plain(12)
        }
        RowLayout {
            objectName: "cardSuggestionRow"
            Layout.fillWidth: true
            visible: root.suggestionRow
            enabled: !root.busy
            spacing: 8

            KivoSoftButton {
                objectName: "cardRenameButton"
                Layout.alignment: Qt.AlignVCenter
                text: "Đổi tên…"
                onClicked: root.workbench.rename(root.recordId, root.name)
            }
            KivoSoftButton {
                objectName: "cardProjectButton"
                Layout.alignment: Qt.AlignVCenter
                visible: root.offersProjectChoice
                text: "Lưu dự án đã chọn"
                onClicked: root.workbench.acceptProject(root.recordId)

                KivoToolTip {
                    text: "Chỉ lưu lựa chọn. Duyệt sắp xếp để di chuyển."
                }
            }
            Item {
                Layout.fillWidth: true
            }
            KivoSoftButton {
                objectName: "cardKeepButton"
                Layout.alignment: Qt.AlignVCenter
                text: "Giữ nguyên"
                onClicked: root.workbench.dismiss(root.recordId)
            }
        }
        // "Lưu dự án đã chọn" moves nothing: the card says that the choice is kept, and where the
        // move happens.
        Text {
            objectName: "cardProjectSaved"
            Layout.fillWidth: true
            visible: root.suggestionRow && root.projectSaved
            text: "✓ Đã lưu dự án đã chọn cho tệp này. Duyệt sắp xếp để di chuyển."
            textFormat: Text.PlainText
            color: KivoPalette.primary
            font: KivoFonts.caption()
            wrapMode: Text.Wrap
        }
        Text {
            objectName: "cardNote"
            Layout.fillWidth: true
            visible: root.hasNote
            text: Translator.kivoMessageVietnamese(root.note)
            textFormat: Text.PlainText
            color: KivoPalette.secondary
            font: KivoFonts.caption()
            wrapMode: Text.Wrap
        }
        RowLayout {
            objectName: "cardRetryRow"
            visible: root.retryRow
            spacing: 8

            KivoSoftButton {
                objectName: "cardRetryButton"
                Layout.alignment: Qt.AlignVCenter
                text: "Cho phép thử lại một lần"
                enabled: !root.onlineAI.busy && !root.busy
                onClicked: root.workbench.retry(root.recordId)
            }
            KivoSoftButton {
                objectName: "cardRetryKeepButton"
                Layout.alignment: Qt.AlignVCenter
                text: "Giữ nguyên"
                onClicked: root.workbench.dismiss(root.recordId)
            }
        }
        // Why the retry waits, while another request is prepared or out. The card can outlive its
        // workbench by a moment as the tool closes.
        Text {
            objectName: "cardRetryWaits"
            Layout.fillWidth: true
            visible: root.retryRow && root.onlineAI.busy
            text: root.workbench?.busyText ?? ""
            textFormat: Text.PlainText
            color: KivoPalette.secondary
            font: KivoFonts.caption()
            wrapMode: Text.Wrap
        }
        // What the retry answered, where it was pressed: why no request can go now, or why the file
        // could not be prepared again.
        KivoSelectableText {
            objectName: "cardRetryNotice"
            Layout.fillWidth: true
            visible: root.retryRow && root.onlineAI.notice.shown && root.onlineAI.noticeRecord === root.recordId
            text: Translator.kivoMessageVietnamese(root.onlineAI.notice.text)
            color: KivoPalette.red
            font: KivoFonts.caption()

            // The card may stand at the bottom edge of the pane.
            KivoRevealOnShow {
                target: parent
                when: parent.visible
            }
        }
    }
}
