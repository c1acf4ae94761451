pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kivo

// The settings group "Dữ liệu": Kivo's own storage, then what it learned from the user's choices,
// with the way to erase it (confirmed by the page), to offer ignored files again, and with
// diagnostics on, the learned associations and the last decisions, each of which can be undone.
ColumnLayout {
    id: root

    required property SettingsFeature settings
    // Whether diagnostics are on, as the view model reads it from the settings.
    required property bool debug
    // For the storage section.
    required property AppStorageFeature appStorage
    required property OnlineAIFeature onlineAI
    required property bool busy

    // "Xóa dữ liệu ghi nhớ…": the page asks first.
    signal resetRequested()

    spacing: 20

    AppStorageSection {
        Layout.fillWidth: true
        appStorage: root.appStorage
        onlineAI: root.onlineAI
        busy: root.busy
    }
    KivoFormSection {
        objectName: "learningSection"
        Layout.fillWidth: true
        title: "Ghi nhớ lựa chọn"

        Text {
            objectName: "learningCounts"
            Layout.fillWidth: true
            text: root.settings.feedbackCount + " lựa chọn · " + root.settings.associationCount + " liên kết"
            textFormat: Text.PlainText
            color: KivoPalette.primary
            font: KivoFonts.plain(13)
            wrapMode: Text.Wrap
        }
        Flow {
            Layout.fillWidth: true
            spacing: 8

            KivoSoftButton {
                objectName: "resetButton"
                text: "Xóa dữ liệu ghi nhớ…"
                onClicked: root.resetRequested()
            }
            KivoSoftButton {
                objectName: "restoreIgnoredButton"
                text: "Hiện lại tệp đã bỏ qua"
                onClicked: root.settings.restoreIgnored()
            }
        }
        StoredSwitch {
            objectName: "debugSwitch"
            text: "Thông tin chẩn đoán"
            stored: root.debug
            onChangedTo: on => root.settings.setDebug(on)
        }
        KivoPillDisclosure {
            objectName: "learnedDataDisclosure"
            Layout.fillWidth: true
            title: "Xem dữ liệu ghi nhớ"
            visible: root.debug
            // Each time diagnostics come on it appears collapsed.
            onVisibleChanged: if (!visible) expanded = false

            ColumnLayout {
                width: parent.width
                spacing: 6

                Repeater {
                    model: root.settings.associationRows

                    delegate: Text {
                        // The row's one role, the whole line, is the text shown.
                        required text

                        objectName: "associationLine"
                        Layout.fillWidth: true
                        textFormat: Text.PlainText
                        color: KivoPalette.primary
                        font: KivoFonts.plain(11)
                        wrapMode: Text.Wrap
                    }
                }
                Repeater {
                    model: root.settings.recentDecisions

                    delegate: RowLayout {
                        id: decisionRow

                        required property string id
                        required property string filename

                        objectName: "decisionRow"
                        Layout.fillWidth: true
                        spacing: 8

                        KivoNameText {
                            objectName: "decisionName"
                            Layout.fillWidth: true
                            text: decisionRow.filename
                            color: KivoPalette.primary
                            font: KivoFonts.plain(11)
                        }
                        KivoSoftButton {
                            objectName: "reverseButton"
                            text: "Hủy lựa chọn"
                            onClicked: root.settings.reverseFeedbackById(decisionRow.id)
                        }
                    }
                }
            }
        }
    }
}
