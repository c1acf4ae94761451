import QtQuick
import QtQuick.Layouts
import Kivo

// The personal section: the name Kivo calls the user by, the usage preset and the default name
// detail, edited as local copies and stored together by "Lưu gợi ý", and the first-run sheet opened
// again for review. The copies are loaded from the settings whenever the section is shown, so edits
// left unsaved are gone when the user comes back.
KivoFormSection {
    id: root

    // Reads and stores the choices.
    required property SettingsFeature settings
    // For the first-run sheet, a page of its own.
    required property KivoViewModel viewModel
    // For the first-run sheet's mascot.
    required property UserDefaults defaults

    // The chosen preset's raw value; empty for none.
    property string selection: ""
    property string displayName: ""
    property string detail: ""
    // The first-run sheet is open for review.
    property bool tour: false
    // Why the last save was refused; empty for none.
    property string notice: ""

    // The two fields' titles share one column.
    readonly property real fieldTitleWidth: Math.max(nameTitle.implicitWidth, detailTitle.implicitWidth)
    readonly property var presetInfo: Presets.info(selection)
    readonly property var presets: Presets.all
    readonly property var presetEntries: [{ value: "", title: "Không dùng gợi ý" },
        ...presets.map(preset => ({ value: preset.id, title: preset.title }))]

    objectName: "PresetSettingsSection"
    title: "Theo cách của bạn"

    function load() {
        const choices = settings.personalChoices()
        displayName = choices.displayName
        selection = choices.preset
        detail = choices.detail
    }

    function choose(value: string) {
        selection = value
        detail = value === "" ? "" : Presets.info(value)["detail"]
        notice = ""
    }

    // The fields keep what was typed; the stored, tidied values show at the next load.
    function save() {
        notice = settings.savePersonalChoices(displayName, selection, detail)
    }

    Component.onCompleted: load()
    onVisibleChanged: if (visible) load()
    onTourChanged: tour ? reviewSheet.show() : reviewSheet.close()

    RowLayout {
        Layout.fillWidth: true
        spacing: 10

        Text {
            id: nameTitle
            Layout.preferredWidth: root.fieldTitleWidth
            text: "Kivo gọi bạn là"
            textFormat: Text.PlainText
            color: KivoPalette.primary
            font: KivoFonts.plain(13)
        }
        KivoTextField {
            objectName: "nameField"
            Layout.fillWidth: true
            text: root.displayName
            Accessible.name: "Kivo gọi bạn là"
            onTextEdited: root.displayName = text
        }
    }

    KivoMenuButton {
        objectName: "presetPicker"
        Layout.maximumWidth: 360
        label: "Gợi ý sẵn có"
        bordered: true
        entries: root.presetEntries
        value: root.selection
        onActivated: value => root.choose(value)
    }

    Text {
        objectName: "presetFolders"
        Layout.fillWidth: true
        visible: root.selection !== "" && root.presetInfo["folders"] !== undefined
        text: visible ? root.presetInfo["folders"].join(" · ") : ""
        textFormat: Text.PlainText
        color: KivoPalette.primary
        font: KivoFonts.plain(12)
        wrapMode: Text.Wrap
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 10

        Text {
            id: detailTitle
            Layout.preferredWidth: root.fieldTitleWidth
            text: "Chi tiết tên mặc định (tùy chọn)"
            textFormat: Text.PlainText
            color: KivoPalette.primary
            font: KivoFonts.plain(13)
        }
        KivoTextField {
            objectName: "detailField"
            Layout.fillWidth: true
            text: root.detail
            Accessible.name: "Chi tiết tên mặc định (tùy chọn)"
            onTextEdited: root.detail = text
        }
    }

    SettingsCaption {
        text: "Chỉ điền sẵn khi thư mục chưa có mẫu tên riêng. Bạn có thể sửa từng lần."
    }

    KivoPrimaryButton {
        objectName: "saveButton"
        text: "Lưu gợi ý"
        onClicked: root.save()
    }

    Text {
        objectName: "notice"
        Layout.fillWidth: true
        visible: root.notice !== ""
        text: root.notice
        textFormat: Text.PlainText
        color: KivoPalette.red
        font: KivoFonts.plain(11)
        wrapMode: Text.Wrap
    }

    SettingsCaption {
        text: "Không tự tạo thư mục, thay mẫu đã lưu hay thay đổi tệp."
    }

    KivoSoftButton {
        objectName: "tourButton"
        text: "Xem lại hướng dẫn bắt đầu"
        onClicked: root.tour = true
    }

    // However the sheet closes (finished, "Để sau", Escape, its window closed), the tour is over.
    OnboardingReviewSheet {
        id: reviewSheet
        objectName: "reviewSheet"
        viewModel: root.viewModel
        defaults: root.defaults
        onDismissed: root.tour = false
        onVisibleChanged: if (!visible) root.tour = false
    }
}
