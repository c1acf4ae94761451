pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kivo

// The ZIP clean-up of the folders tab: which watched folder it serves, the switch that stores or
// removes the rule, its last status, a check on demand and the archives it cleaned lately. The
// section keeps only the user's pick of a folder, forgotten when it leaves the screen; the rule and
// everything the checks found live in the view model's clean-up feature.
KivoFormSection {
    id: root

    required property ZipCleanupFeature zipCleanup
    // Where the button to watch a folder asks.
    required property SettingsFeature settings

    // The grant the user picked (id text), empty for none.
    property string selectedFolder
    // The folder the section works with (id text), empty for none: there is none without a watched
    // folder (the picker then offers only "Chọn Downloads"). The entries come with every snapshot
    // that changes the grants or the rule, so the choice is read again with them.
    readonly property string choice: zipCleanup.folderEntries.length > 1 ? zipCleanup.choice(selectedFolder) : ""
    readonly property bool hasRule: zipCleanup.hasRule
    readonly property bool checking: zipCleanup.busy

    objectName: "ZipCleanupSettingsSection"
    title: "ZIP tải về, tự gọn sau 24 giờ"

    KivoMenuButton {
        objectName: "zipFolderPicker"
        Layout.fillWidth: true
        label: "Thư mục dọn ZIP"
        bordered: true
        menuMaximumWidth: 520
        enabled: !root.hasRule
        entries: root.zipCleanup.folderEntries
        value: root.choice
        onActivated: value => root.selectedFolder = value
    }
    // Why the folder cannot be changed: the running rule is tied to its folder.
    SettingsCaption {
        objectName: "zipFolderLocked"
        visible: root.hasRule
        text: "Tắt tự dọn ZIP để chọn thư mục khác."
    }
    KivoSoftButton {
        objectName: "zipGrantButton"
        text: "Cấp quyền cho Downloads…"
        visible: root.choice === ""
        onClicked: root.settings.chooseFolderFor("watch", "")
    }
    StoredSwitch {
        objectName: "zipSwitch"
        text: "Tự đưa ZIP mới vào Thùng rác sau 24 giờ"
        stored: root.hasRule
        enabled: (root.choice !== "" || root.hasRule) && !root.checking
        onChangedTo: on => root.zipCleanup.setEnabled(on, root.choice)
    }
    SettingsCaption {
        objectName: "zipHelp"
        text: "Tính từ lần đầu Kivo ghi nhận ZIP mới sau khi bật. Giữ ZIP cũ, thư mục giải nén và tệp trong thư mục con. Không cần kiểm tra đã giải nén hay cài chưa."
    }
    SettingsCaption {
        objectName: "zipTrashHelp"
        text: DesktopTexts.zipCleanupTrashHelp
    }
    KivoSelectableText {
        objectName: "zipStatus"
        Layout.fillWidth: true
        visible: root.zipCleanup.status.shown
        text: root.zipCleanup.status.text
        color: KivoPalette.primary
        font: KivoFonts.plain(12)
    }
    KivoSoftButton {
        objectName: "zipCheckButton"
        symbol: "arrow.clockwise"
        text: root.checking ? "Đang kiểm tra…" : "Kiểm tra ngay"
        visible: root.hasRule
        enabled: !root.checking
        onClicked: root.zipCleanup.checkNow()
    }
    KivoPillDisclosure {
        objectName: "zipEventsDisclosure"
        Layout.fillWidth: true
        title: "Đã dọn " + root.zipCleanup.eventCount + " ZIP gần nhất"
        visible: root.zipCleanup.eventCount > 0

        ColumnLayout {
            width: parent.width
            spacing: 8

            Repeater {
                model: root.zipCleanup.recentEvents

                delegate: ColumnLayout {
                    id: eventRow

                    // A row of ZipCleanupChoice::recentEventRows.
                    required property string filename
                    required property string dateText

                    objectName: "zipEventRow"
                    Layout.fillWidth: true
                    spacing: 2

                    KivoNameText {
                        objectName: "zipEventName"
                        Layout.fillWidth: true
                        text: eventRow.filename
                        color: KivoPalette.primary
                        font: KivoFonts.plain(13)
                    }
                    Text {
                        objectName: "zipEventDate"
                        Layout.fillWidth: true
                        text: eventRow.dateText
                        textFormat: Text.PlainText
                        color: KivoPalette.secondary
                        font: KivoFonts.plain(11)
                    }
                }
            }
        }
    }
}
