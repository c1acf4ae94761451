import QtQuick
import QtQuick.Layouts
import Kivo

// The forgotten files tool of the studio page: the number of days, stored in the studio document for
// every project alike, and the page's filtered files nobody has modified for that long, oldest first.
// The list follows every filter of the page (folder, kind, period, search, size), though the tool
// shows no filter bar. The page places it and hands it the view model, the page and its files.
ColumnLayout {
    id: root

    required property KivoViewModel viewModel
    required property StudioPage page
    required property StudioFiles files
    property Flickable viewport: null

    objectName: "StudioForgottenTool"
    spacing: 14

    StudioForgottenState {
        id: forgottenState
        page: root.page
        active: root.visible
    }

    KivoStepper {
        objectName: "daysStepper"
        Layout.fillWidth: true
        text: "Chưa sửa trong " + forgottenState.days + " ngày"
        value: forgottenState.days
        from: 1
        to: 3650
        stepSize: 1
        onStepped: value => forgottenState.setDays(value)
    }
    StudioFileGrid {
        objectName: "forgottenGrid"
        Layout.fillWidth: true
        viewModel: root.viewModel
        page: root.page
        files: root.files
        records: forgottenState.records
        viewport: root.viewport
    }
}
