pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kivo

// One saved batch of the history page: its date and time, what it holds (its first file and where
// that went, and how many more) and its counts in the pill header, and,
// only while open, the undo of the batch, its entries fifty at a time and their paging button. Closing
// the batch sets its limit back, so it opens again on its first fifty entries.
KivoPillDisclosure {
    id: root

    // Where an undo is asked for, and where its refusal is said.
    required property HistoryPageState history
    // The batch row (HistoryRules::batchRow).
    required property string id
    required property string dateText
    required property string timeText
    required property var counts
    required property bool canUndo
    // Why the batch cannot be undone; empty when it can.
    required property string undoBlocked
    required property bool interrupted
    required property int positions
    // HistoryRules::summary: "ảnh-1.jpg → Tet2027" and "+2 tệp khác".
    required property string subject
    required property string others
    // What a start settled or recovered on its own for this batch, a line each; empty for nothing.
    required property string note

    property int entryLimit: 50
    // The entry rows, listed only while open.
    readonly property HistoryBatchEntries entries: HistoryBatchEntries {
        history: root.history
        batchId: root.id
        limit: root.entryLimit
        open: root.expanded
    }

    // "Đổi tên…" of an entry, with the entry value the rename sheet takes.
    signal renameRequested(var entry)

    objectName: "batch-" + id
    title: dateText + " " + timeText + (subject !== "" ? " · " + subject + (others !== "" ? " " + others : "") : "")
    onExpandedChanged: if (!expanded) entryLimit = 50

    header: ColumnLayout {
        spacing: 4

        RowLayout {
            spacing: 8

            Text {
                text: root.dateText
                textFormat: Text.PlainText
                color: KivoPalette.ink
                font: KivoFonts.rounded(13, Font.DemiBold)
            }
            Text {
                text: root.timeText
                textFormat: Text.PlainText
                color: KivoPalette.ink
                font: KivoFonts.rounded(13, Font.DemiBold)
            }
            // A run the program did not see to its end: what it did and did not do is in its entries.
            Text {
                objectName: "interruptedMark"
                visible: root.interrupted
                text: Translator.kivoVietnamese("interrupted")
                textFormat: Text.PlainText
                color: KivoPalette.orange
                font: KivoFonts.plain(11, Font.DemiBold)
            }
        }
        // What the batch holds: the file's name gives way in its middle, the count of the others never.
        RowLayout {
            objectName: "summary"
            // The header's room: the row less the pill's margins and its symbol. Never wider than what
            // it holds, however wide a note below makes the header: the count stays by the name.
            Layout.fillWidth: false
            Layout.maximumWidth: Math.max(0, root.width - 80)
            visible: root.subject !== ""
            spacing: 6

            KivoNameText {
                objectName: "subject"
                Layout.fillWidth: true
                text: root.subject
                color: KivoPalette.primary
                font: KivoFonts.plain(12, Font.Medium)
            }
            Text {
                objectName: "others"
                Layout.minimumWidth: implicitWidth
                visible: root.others !== ""
                text: root.others
                textFormat: Text.PlainText
                color: KivoPalette.secondary
                font: KivoFonts.plain(12)
            }
        }
        RowLayout {
            objectName: "counts"
            spacing: 10
            visible: root.counts.length > 0

            Repeater {
                model: root.counts

                delegate: RowLayout {
                    id: item

                    required property historyCount modelData
                    readonly property color tint: modelData.failure ? KivoPalette.red : KivoPalette.secondary

                    spacing: 4

                    KivoSymbol {
                        visible: item.modelData.symbol !== ""
                        name: item.modelData.symbol
                        color: item.tint
                        size: 11
                    }
                    Text {
                        text: item.modelData.text
                        textFormat: Text.PlainText
                        color: item.tint
                        font: KivoFonts.plain(11)
                    }
                }
            }
        }
        Text {
            objectName: "note"
            Layout.preferredWidth: Math.min(implicitWidth, Math.max(0, root.width - 80))
            visible: root.note !== ""
            text: root.note
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: KivoPalette.primary
            font: KivoFonts.plain(11)
        }
    }

    // The entry rows exist only while the batch is open (`entries` lists none while it is closed).
    ColumnLayout {
        width: parent.width
        visible: root.expanded
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            spacing: 10

            KivoSoftButton {
                objectName: "undoBatch"
                enabled: root.canUndo
                text: "Hoàn tác lượt này…"
                onClicked: root.history.undoBatch(root.id)
            }
            // Why the button is off, beside it.
            Text {
                objectName: "undoBlocked"
                Layout.fillWidth: true
                visible: !root.canUndo && root.undoBlocked !== ""
                text: root.undoBlocked
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: KivoPalette.secondary
                font: KivoFonts.caption()
            }
        }
        HistoryUndoRefusal {
            Layout.fillWidth: true
            history: root.history
            place: root.id
        }
        Repeater {
            objectName: "entryRows"
            model: root.entries.rows

            delegate: HistoryEntryRow {
                Layout.fillWidth: true
                onRenameRequested: root.renameRequested(entry)
            }
        }
        KivoCapsuleButton {
            objectName: "moreEntries"
            Layout.alignment: Qt.AlignHCenter
            readonly property string label: root.history.moreEntriesText(root.entryLimit, root.positions)
            visible: label !== ""
            text: label
            onClicked: root.entryLimit += 50
        }
    }
}
