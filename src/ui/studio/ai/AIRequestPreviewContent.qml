pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Kivo

// What the confirmation of an online-AI request shows, 512 wide: the title, the JPEG that would be
// sent (fitted, at most 260 high, left out when its bytes are no picture), the file's name, what is
// and is not sent, the context text folded away until asked for, and the buttons. Whatever the sheet
// is given for height, the buttons stay at its foot and the rest scrolls above them. Sending hands
// the feature the id of the draft shown, so a draft that replaced it meanwhile is never sent unseen.
Item {
    id: root

    required property OnlineAIFeature onlineAI
    // The id of the draft shown.
    required property string draftId
    readonly property size pictureSize: onlineAI.draftPictureSize

    // "Hủy".
    signal closeRequested()

    objectName: "draftBody"
    width: 512
    // Everything at once: the sheet is this tall when the screen has the room.
    implicitHeight: content.implicitHeight + content.spacing + buttons.implicitHeight

    Flickable {
        id: scroller
        objectName: "draftScroll"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: buttons.top
        anchors.bottomMargin: content.spacing
        contentWidth: width
        contentHeight: content.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        T.ScrollBar.vertical: T.ScrollBar {
            // A template scroll bar shows whatever its policy: hidden here while all fits.
            policy: T.ScrollBar.AlwaysOn
            visible: size < 1
            padding: 1
            implicitWidth: 8
            contentItem: Rectangle {
                implicitWidth: 5
                radius: width / 2
                color: KivoPalette.withAlpha(KivoPalette.ink, 0.28)
            }
        }

        ColumnLayout {
            id: content

            objectName: "draftContent"
            // Clear of the scroll bar while there is one.
            width: scroller.width - (scroller.contentHeight > scroller.height ? 10 : 0)
            spacing: 14

            Text {
                objectName: "draftTitle"
                Layout.fillWidth: true
                text: "Gửi ảnh này tới Gemini?"
                textFormat: Text.PlainText
                color: KivoPalette.ink
                font: KivoFonts.rounded(17, Font.Bold)
                wrapMode: Text.Wrap
                Accessible.role: Accessible.Heading
            }
            KivoRoundedImage {
                objectName: "draftPicture"
                Layout.fillWidth: true
                // As wide as the column, and only as high as the fitted picture, at most 260.
                Layout.preferredHeight: root.pictureSize.width > 0
                                        ? Math.min(260, 512 * root.pictureSize.height / root.pictureSize.width) : 0
                visible: ready
                // The picture is a QImage made by the feature, a type the linter does not know.
                image: root.onlineAI.draftPicture // qmllint disable
                radius: 10
            }
            Text {
                objectName: "draftFilename"
                Layout.fillWidth: true
                text: root.onlineAI.draftFilename
                textFormat: Text.PlainText
                color: KivoPalette.primary
                font: KivoFonts.plain(13, Font.DemiBold)
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            }
            Text {
                objectName: "draftExplanation"
                Layout.fillWidth: true
                text: "Gửi ảnh JPEG thu nhỏ, tên tệp và tên dự án. Không gửi PSD/AI gốc hoặc đường dẫn. Google có thể dùng nội dung để cải thiện dịch vụ."
                textFormat: Text.PlainText
                color: KivoPalette.secondary
                font: KivoFonts.plain(12)
                wrapMode: Text.Wrap
            }
            KivoPillDisclosure {
                id: disclosure
                objectName: "draftContextDisclosure"
                Layout.fillWidth: true
                title: "Xem dữ liệu sẽ gửi"

                Flickable {
                    objectName: "draftContextScroll"
                    width: parent ? parent.width : 0
                    height: 100
                    clip: true
                    contentWidth: width
                    contentHeight: contextText.implicitHeight
                    boundsBehavior: Flickable.StopAtBounds

                    T.ScrollBar.vertical: T.ScrollBar {
                        policy: T.ScrollBar.AlwaysOn
                        visible: size < 1
                        padding: 2
                        implicitWidth: 10
                        contentItem: Rectangle {
                            implicitWidth: 6
                            radius: width / 2
                            color: KivoPalette.withAlpha(KivoPalette.ink, 0.28)
                        }
                    }

                    KivoSelectableText {
                        id: contextText
                        objectName: "draftContext"
                        width: parent.width - 12
                        // Indented, one member a line; the characters are those that are sent.
                        text: root.onlineAI.draftContextText
                        font: KivoFonts.monospaced(11)
                    }
                }
            }
        }
    }
    RowLayout {
        id: buttons
        objectName: "draftButtons"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        KivoSoftButton {
            objectName: "draftCancelButton"
            Layout.alignment: Qt.AlignVCenter
            text: "Hủy"
            onClicked: root.closeRequested()
        }
        // Why "Gửi ảnh" is off, beside it.
        Text {
            objectName: "draftSendBlocked"
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            text: root.onlineAI.sendBlockedText
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignRight
            wrapMode: Text.Wrap
            color: KivoPalette.secondary
            font: KivoFonts.caption()
        }
        KivoPrimaryButton {
            objectName: "draftSendButton"
            Layout.alignment: Qt.AlignVCenter
            text: "Gửi ảnh"
            enabled: root.onlineAI.canSend
            onClicked: root.onlineAI.sendDraft(root.draftId)
        }
    }
}
