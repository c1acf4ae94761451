import QtQuick
import QtQuick.Layouts
import Kivo

// The settings group "Sắp xếp": dryRun on by default, sub-job grouping and the two confidence
// thresholds. The steppers' ranges overlap, so a needs-confirmation threshold at or above the ready
// one can be asked for; the engine refuses it and the stored values stay on screen.
ColumnLayout {
    id: root

    required property SettingsFeature settings
    // The stored switches, as the view model reads them from the settings.
    required property bool dryRun
    required property bool groupBySubjob

    // The user asked for the projects page.
    signal projectsRequested()

    spacing: 20

    KivoFormSection {
        objectName: "sortingSection"
        Layout.fillWidth: true
        title: "Sắp xếp"

        StoredSwitch {
            objectName: "dryRunSwitch"
            text: "Mặc định chỉ xem thử"
            stored: root.dryRun
            onChangedTo: on => root.settings.setDryRun(on)
        }
        StoredSwitch {
            objectName: "subjobSwitch"
            text: "Tự động nhóm theo post / subjob vào thư mục riêng"
            stored: root.groupBySubjob
            onChangedTo: on => root.settings.setGroupBySubjob(on)
        }
        SettingsCaption {
            text: "Ví dụ: qN-post-15 sẽ tự động gom ảnh 1, ảnh 2 vào thư mục post-15."
        }
        KivoStepper {
            objectName: "readyStepper"
            text: "Sẵn sàng: " + root.settings.readyThreshold + "%"
            value: root.settings.readyThreshold
            from: 71
            to: 100
            stepSize: 1
            onStepped: value => root.settings.setThreshold(true, value)
        }
        KivoStepper {
            objectName: "probablyStepper"
            text: "Cần xác nhận: " + root.settings.probablyThreshold + "%"
            value: root.settings.probablyThreshold
            from: 1
            to: 89
            stepSize: 1
            onStepped: value => root.settings.setThreshold(false, value)
        }
        SettingsCaption {
            text: "Dự án lưu trữ cần xác nhận. Tệp chưa rõ dự án được giữ nguyên."
        }
        KivoSoftButton {
            objectName: "manageProjectsButton"
            text: "Quản lý dự án"
            onClicked: root.projectsRequested()
        }
    }
}
