import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Kivo

// The settings page, in the main window and alone in the Settings window: the header, the note that
// the companion lives in the sidebar now, the menu of the five groups and a form with the chosen
// group's sections. It keeps no value of its own: every switch and stepper shows what is stored and
// asks the view model for a change, so a refused or dropped change leaves the stored value on screen.
// While an action runs the whole page is disabled.
KivoPage {
    id: root

    required property KivoViewModel viewModel
    // For the personal group's companion and background sections.
    required property UserDefaults defaults
    required property BackgroundMode backgroundMode

    // The chosen group's id; a new page starts on the group a shortcut asked for (the navigation's
    // openSettings), else on the folders.
    property string tab: "folders"
    // The confirmation before the learned data is erased is open.
    property bool reset: false

    readonly property var tabs: [
        { value: "personal", title: "Cá nhân hóa" },
        { value: "folders", title: "Thư mục" },
        { value: "sorting", title: "Sắp xếp" },
        { value: "ai", title: "AI" },
        { value: "data", title: "Dữ liệu" }
    ]
    readonly property bool busy: viewModel.busy
    // Erases what was learned.
    readonly property SettingsFeature settings: viewModel.settings
    readonly property var tabFiles: ({
        personal: "SettingsPersonalTab.qml",
        folders: "SettingsFoldersTab.qml",
        sorting: "SettingsSortingTab.qml",
        ai: "SettingsAITab.qml",
        data: "SettingsDataTab.qml"
    })

    objectName: "SettingsView"

    function showTab() {
        const file = tabFiles[tab] ?? tabFiles.folders
        tabSections.setSource(Qt.resolvedUrl(file), tabProperties(file))
    }

    // What a group is handed: the features its sections show and the values of the view model they
    // read (bound, so that they follow), or the view model for the personal group, whose first-run
    // sheet shows the whole of it.
    function tabProperties(file) {
        const viewModel = root.viewModel
        switch (file) {
        case tabFiles.personal:
            return { viewModel: viewModel, defaults: root.defaults, backgroundMode: root.backgroundMode }
        case tabFiles.sorting:
            return { settings: viewModel.settings, dryRun: Qt.binding(() => viewModel.dryRun),
                     groupBySubjob: Qt.binding(() => viewModel.groupBySubjob) }
        case tabFiles.ai:
            return { onlineAI: viewModel.onlineAI, busy: Qt.binding(() => root.busy) }
        case tabFiles.data:
            return { settings: viewModel.settings, debug: Qt.binding(() => viewModel.debug),
                     appStorage: viewModel.appStorage, onlineAI: viewModel.onlineAI,
                     busy: Qt.binding(() => root.busy) }
        default:
            return { settings: viewModel.settings, zipCleanup: viewModel.zipCleanup }
        }
    }

    onTabChanged: showTab()
    onViewModelChanged: showTab()
    Component.onCompleted: {
        const asked = viewModel.navigation.takeSettingsGroup()
        if (asked in tabFiles && asked !== tab)
            tab = asked
        else
            showTab()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 16

        KivoPageHeader {
            objectName: "pageHeader"
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.topMargin: 20
            title: "Cài đặt"
        }

        KivoPressButton {
            id: companionNotice
            objectName: "companionNotice"
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            enabled: !root.busy
            Accessible.name: "Linh vật đồng hành đã ra hẳn thanh bên (Sidebar)"
            onClicked: root.viewModel.navigation.pageName = "Companion"

            contentItem: noticeCard

            Rectangle {
                id: noticeCard
                implicitWidth: noticeRow.implicitWidth + 20
                implicitHeight: noticeRow.implicitHeight + 20
                radius: 12
                color: KivoPalette.withAlpha(KivoPalette.mint, 0.2)
                border.width: companionNotice.visualFocus ? 1.5 : 1
                border.color: KivoPalette.withAlpha(KivoPalette.accent, companionNotice.visualFocus ? 0.6 : 0.12)
                opacity: companionNotice.enabled ? 1 : 0.45

                RowLayout {
                    id: noticeRow
                    anchors.fill: parent
                    anchors.margins: 10
                    spacing: 10

                    Text {
                        text: "🛸"
                        textFormat: Text.PlainText
                        font: KivoFonts.plain(20)
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2

                        Text {
                            Layout.fillWidth: true
                            text: "Linh vật đồng hành đã ra hẳn thanh bên (Sidebar)"
                            textFormat: Text.PlainText
                            color: KivoPalette.ink
                            font: KivoFonts.rounded(12, Font.Bold)
                            wrapMode: Text.Wrap
                        }
                        Text {
                            Layout.fillWidth: true
                            text: "Bạn có thể đổi nhanh linh vật ngay trên Sidebar hoặc bấm vào đây để mở phòng 3D."
                            textFormat: Text.PlainText
                            color: KivoPalette.secondary
                            font: KivoFonts.plain(10.5)
                            wrapMode: Text.Wrap
                        }
                    }
                    KivoSymbol {
                        name: "chevron.right"
                        color: KivoPalette.accent
                        size: 11
                    }
                }
            }
        }

        KivoMenuButton {
            id: tabMenu
            objectName: "tabMenu"
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.maximumWidth: 320
            label: "Nhóm cài đặt"
            bordered: true
            enabled: !root.busy
            entries: root.tabs
            value: root.tab
            onActivated: value => root.tab = value
        }

        Flickable {
            id: form
            objectName: "form"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: width
            contentHeight: sections.implicitHeight + 2 * sections.y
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

            ColumnLayout {
                id: sections
                x: 24
                y: 4
                width: form.width - 48
                spacing: 20
                enabled: !root.busy

                KivoFormSection {
                    objectName: "problemSection"
                    Layout.fillWidth: true
                    title: "Cần kiểm tra"
                    visible: root.viewModel.problemText !== ""

                    KivoSelectableText {
                        objectName: "problemText"
                        Layout.fillWidth: true
                        text: Translator.kivoMessageVietnamese(root.viewModel.problemText)
                        color: KivoPalette.red
                    }
                }

                // A new tab makes its sections anew: what was typed or opened in the old one is gone.
                Loader {
                    id: tabSections
                    objectName: "tabSections"
                    Layout.fillWidth: true
                }

                Item {
                    Layout.preferredHeight: 20
                }
            }
        }
    }

    Connections {
        target: tabSections.item
        ignoreUnknownSignals: true

        function onResetRequested() {
            root.reset = true
        }

        function onProjectsRequested() {
            root.viewModel.navigation.pageName = "Projects"
        }

        // The tool first, so the studio opens on it.
        function onSuggestionsRequested() {
            root.viewModel.studioSectionName = "AI Suggestions"
            root.viewModel.navigation.pageName = "Studio"
        }
    }

    KivoAlert {
        objectName: "resetAlert"
        title: "Xóa dữ liệu ghi nhớ?"
        message: "Xóa các lựa chọn và liên kết đã học. Giữ nguyên tệp và lịch sử."
        buttonText: "Xóa dữ liệu ghi nhớ"
        cancelText: "Hủy"
        destructive: true
        visible: root.reset
        onAccepted: root.settings.resetLearning()
        onClosed: root.reset = false
    }
}
