pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Kivo

// The staged plan under review: how many files, the way to drop them all, a row for each checked
// operation in plan order, and the button that runs the plan (or its undo). Nothing is moved before
// that button; the whole tray rests while the view model works.
CalmSurface {
    id: root

    required property QuickMoveFeature quickMove
    // An action runs: the whole tray waits.
    required property bool busy
    required property SortingReview review
    // The height the whole tray may take on the visible page. The list grows into it, so that a
    // long plan is reviewed in a list as tall as the window allows, never in a smaller one than
    // 160 points.
    property real pageRoom: 0
    readonly property real listRoom: pageRoom - topPadding - bottomPadding - 2 * body.spacing
                                     - header.implicitHeight - footer.implicitHeight

    objectName: "reviewTray"
    tone: CalmTone.Sky
    padding: 20
    enabled: !root.busy

    ColumnLayout {
        id: body
        width: parent.width
        spacing: 12

        RowLayout {
            id: header
            Layout.fillWidth: true
            spacing: 8

            KivoSymbol {
                name: "tray.full"
                color: KivoPalette.ink
                size: 14
            }
            Text {
                objectName: "trayTitle"
                text: "Đã chọn " + root.quickMove.operationCount + " tệp"
                textFormat: Text.PlainText
                color: KivoPalette.ink
                font: KivoFonts.plain(13, Font.DemiBold)
                Accessible.role: Accessible.Heading
            }
            Item {
                Layout.fillWidth: true
            }
            KivoPressButton {
                objectName: "cancelTray"
                text: "Bỏ lựa chọn"
                onClicked: root.quickMove.cancel()

                contentItem: Text {
                    text: "Bỏ lựa chọn"
                    textFormat: Text.PlainText
                    color: KivoPalette.accent
                    font: KivoFonts.caption(Font.Medium)
                }
            }
        }

        ListView {
            id: list
            objectName: "trayList"
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(contentHeight, Math.max(160, root.listRoom))
            clip: true
            spacing: 10
            boundsBehavior: Flickable.StopAtBounds
            model: root.quickMove.checkList
            // The page scrolls with the wheel unless the list has more to show.
            interactive: contentHeight > height

            // The rows keep the scroll bar's lane free whether it shows or not: a row's height
            // follows its width (its issue wraps), and rows widened as the bar went would decide
            // again whether the bar shows.
            delegate: ReviewTrayRow {
                width: list.width - scrollBar.width
                quickMove: root.quickMove
                review: root.review
            }

            T.ScrollBar.vertical: KivoScrollBar {
                id: scrollBar
                objectName: "trayScrollBar"
            }
        }

        RowLayout {
            id: footer
            Layout.fillWidth: true
            spacing: 8

            Text {
                text: "Chưa thay đổi tệp"
                textFormat: Text.PlainText
                color: KivoPalette.secondary
                font: KivoFonts.caption()
            }
            // Why the button is off, beside it, naming the files it is about.
            Text {
                objectName: "executeBlockedReason"
                Layout.fillWidth: true
                text: root.review.executeBlockedReason
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignRight
                color: KivoPalette.red
                font: KivoFonts.caption()
            }
            KivoPrimaryButton {
                objectName: "executeButton"
                text: root.review.executeLabel
                enabled: root.review.canExecute
                onClicked: root.quickMove.execute()
            }
        }
    }
}
