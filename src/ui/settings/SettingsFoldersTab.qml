pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kivo

// The settings group "Thư mục": the ZIP clean-up, then the granted project homes and the watched
// folders, each listed in stored order with its button to add one more.
ColumnLayout {
    id: root

    required property SettingsFeature settings
    required property ZipCleanupFeature zipCleanup

    // A folder section's label: a symbol and a text in the headline font.
    component SymbolLabel: RowLayout {
        id: symbolLabel

        property string symbol
        property string text

        Layout.fillWidth: true
        spacing: 7

        KivoSymbol {
            name: symbolLabel.symbol
            color: KivoPalette.accent
            size: 14
        }
        Text {
            Layout.fillWidth: true
            text: symbolLabel.text
            textFormat: Text.PlainText
            color: KivoPalette.primary
            font: KivoFonts.plain(13, Font.DemiBold)
            wrapMode: Text.Wrap
        }
    }

    // The rows of the grants of one role straight into the section's column, where the rows of the
    // other role take no room.
    component GrantRepeater: Repeater {
        id: grantRepeater

        required property SettingsFeature settings
        property string role

        model: settings.grantList

        delegate: SettingsGrantRow {
            id: grantRow

            // The grant's id; its name, path and role are the row's own.
            required property string id

            objectName: "grantRow"
            Layout.fillWidth: true
            visible: grantRow.role === grantRepeater.role
            settings: grantRepeater.settings
            grantId: grantRow.id
        }
    }

    spacing: 20

    ZipCleanupSettingsSection {
        Layout.fillWidth: true
        zipCleanup: root.zipCleanup
        settings: root.settings
    }
    KivoFormSection {
        objectName: "projectHomesSection"
        Layout.fillWidth: true
        title: "Nơi chứa các dự án"

        SymbolLabel {
            symbol: "folder.fill"
            text: "Học tập, Công việc, Cá nhân…"
        }
        SettingsCaption {
            text: "Chọn thư mục cha để mở các dự án bên trong."
        }
        GrantRepeater {
            settings: root.settings
            role: "projectHome"
        }
        KivoPrimaryButton {
            objectName: "addProjectHomeButton"
            text: "Chọn thư mục chứa dự án…"
            onClicked: root.settings.chooseFolderFor("projectHome", "")
        }
    }
    KivoFormSection {
        objectName: "watchSection"
        Layout.fillWidth: true
        title: "Nơi có tệp cần sắp xếp"

        SymbolLabel {
            symbol: "tray.full.fill"
            text: "Downloads, Desktop, …" // Untranslated: the folders' names on disk.
        }
        SettingsCaption {
            text: "Dùng cho Góc làm việc. Đổi tên tệp đã ở trong dự án thì vào Công cụ."
        }
        GrantRepeater {
            settings: root.settings
            role: "watch"
        }
        KivoPrimaryButton {
            objectName: "addWatchButton"
            text: "Thêm thư mục nhận tệp…"
            onClicked: root.settings.chooseFolderFor("watch", "")
        }
    }
}
