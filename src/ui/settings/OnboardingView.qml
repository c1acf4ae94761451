pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Kivo

// The first-run sheet: three steps that collect the name Kivo calls the user by, a usage preset with
// its default file-name detail, and the first folders. Every choice may stay empty. The main window
// shows it in place of its page until it is completed; the personal settings open it again as a
// sheet (`isReview`), which it asks to close after saving. It keeps its fields to itself until the
// user finishes: the view model stores them by its rules, and grants folders at once.
KivoPage {
    id: root

    required property KivoViewModel viewModel
    required property UserDefaults defaults
    // Keeps the choices and the folders chosen.
    readonly property SettingsFeature settings: viewModel.settings
    // Opened again from the settings: a finish, "Để sau" included, asks for the sheet to close.
    property bool isReview: false

    // 0 welcome and name, 1 usage preset and name detail, 2 folders.
    property int step: 0
    property string displayName: ""
    // The chosen preset's raw value; empty for none.
    property string preset: ""
    property string detail: ""
    property bool loaded: false
    // The refusal of the last finish, shown in review while it is still the view model's error: the
    // sheet is a window of its own, in front of the main window's alert.
    property string refusal: ""

    readonly property var presetInfo: Presets.info(preset)
    readonly property string primaryTitle: step === 2 ? "Vào Kivo"
                                         : step === 1 && preset === "" ? "Tiếp tục, chưa chọn gợi ý"
                                         : "Tiếp tục"

    // The sheet's dismiss action.
    signal closeRequested()

    objectName: "OnboardingView"
    implicitWidth: 790
    implicitHeight: 700

    // The fields start from what is stored, once; later changes to the settings leave them alone.
    function load() {
        if (loaded)
            return
        loaded = true
        const choices = settings.personalChoices()
        displayName = choices.displayName
        preset = choices.preset
        detail = choices.detail
    }

    function advance(delta: int) {
        step += delta
    }

    function choosePreset(id: string) {
        preset = id
        detail = Presets.info(id)["detail"]
    }

    function finish(apply: bool) {
        if (!settings.finishOnboarding(displayName, preset, detail, apply)) {
            refusal = viewModel.error.text
            return
        }
        refusal = ""
        if (isReview)
            closeRequested()
    }

    Component.onCompleted: load()
    onStepChanged: steps.replace(stepPages[step], {},
                                 Platform.reduceMotion ? T.StackView.Immediate : T.StackView.ReplaceTransition)

    readonly property list<Component> stepPages: [welcomeStep, presetsStep, foldersStep]

    Flickable {
        id: scroller
        objectName: "scroller"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: footer.top
        clip: true
        contentWidth: width
        contentHeight: column.implicitHeight + 2 * column.padding
        boundsBehavior: Flickable.StopAtBounds

        T.ScrollBar.vertical: T.ScrollBar {
            objectName: "scrollBar"
            // Shown whenever the content is taller than the view, not only while it scrolls.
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
            id: column

            readonly property real padding: 32

            // At most 790 wide with the padding, centred.
            x: (scroller.width - width) / 2
            y: padding
            width: Math.min(790, scroller.width) - 2 * padding
            spacing: 24
            enabled: !root.viewModel.busy

            RowLayout {
                Layout.fillWidth: true

                Text {
                    text: "LÀM QUEN VỚI KIVO"
                    textFormat: Text.PlainText
                    color: KivoPalette.secondary
                    font: KivoFonts.rounded(10, Font.Bold, 2)
                }
                Item {
                    Layout.fillWidth: true
                }
                KivoPressButton {
                    objectName: "laterButton"
                    text: "Để sau"
                    Accessible.name: text
                    onClicked: root.finish(false)

                    contentItem: Text {
                        text: "Để sau"
                        textFormat: Text.PlainText
                        color: KivoPalette.primary
                        font: KivoFonts.plain(13)
                        opacity: enabled ? 1 : 0.45
                    }
                }
            }

            RowLayout {
                Layout.fillWidth: true

                Row {
                    spacing: 7
                    Accessible.role: Accessible.ProgressBar
                    Accessible.name: (root.step + 1) + " / 3"

                    Repeater {
                        model: 3

                        delegate: Rectangle {
                            required property int index

                            objectName: "dot" + index
                            width: index === root.step ? 30 : 12
                            height: 5
                            radius: height / 2
                            color: KivoPalette.withAlpha(KivoPalette.ink, index <= root.step ? 1 : 0.1)

                            Behavior on width {
                                enabled: !Platform.reduceMotion
                                NumberAnimation { duration: Motion.stepMs; easing.type: Easing.InOutQuad }
                            }
                            Behavior on color {
                                enabled: !Platform.reduceMotion
                                ColorAnimation { duration: Motion.stepMs; easing.type: Easing.InOutQuad }
                            }
                        }
                    }
                }
                Item {
                    Layout.fillWidth: true
                }
                Text {
                    objectName: "stepNumber"
                    text: (root.step + 1) + " / 3"
                    textFormat: Text.PlainText
                    color: KivoPalette.secondary
                    font: KivoFonts.plain(10)
                }
            }

            // The current step, a new one at every step: the old one fades out sinking, the new one
            // fades in rising into place.
            T.StackView {
                id: steps
                objectName: "steps"
                Layout.fillWidth: true
                Layout.preferredHeight: currentItem ? currentItem.implicitHeight : 0
                initialItem: welcomeStep

                replaceEnter: Transition {
                    ParallelAnimation {
                        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: Motion.stepMs; easing.type: Easing.InOutQuad }
                        NumberAnimation { property: "y"; from: Motion.stepOffset; to: 0; duration: Motion.stepMs; easing.type: Easing.InOutQuad }
                    }
                }
                replaceExit: Transition {
                    ParallelAnimation {
                        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: Motion.stepMs; easing.type: Easing.InOutQuad }
                        NumberAnimation { property: "y"; from: 0; to: Motion.stepOffset; duration: Motion.stepMs; easing.type: Easing.InOutQuad }
                    }
                }
            }
        }
    }

    // The step's buttons and what is said about finishing, pinned under the steps: at the window's
    // smallest the way on would otherwise lie below the fold, as in the settings' shorter sheet.
    Rectangle {
        id: footer
        objectName: "footer"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: footerColumn.implicitHeight + 30
        color: KivoPalette.canvas

        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            height: 1
            visible: scroller.contentY + scroller.height < scroller.contentHeight - 1
            color: KivoPalette.withAlpha(KivoPalette.ink, 0.1)
        }
        ColumnLayout {
            id: footerColumn

            x: (root.width - width) / 2
            y: 12
            width: column.width
            spacing: 10
            enabled: !root.viewModel.busy

            RowLayout {
                Layout.fillWidth: true

                KivoSoftButton {
                    objectName: "backButton"
                    text: "Quay lại"
                    visible: root.step >= 1
                    onClicked: root.advance(-1)
                }
                Item {
                    Layout.fillWidth: true
                }
                KivoPrimaryButton {
                    objectName: "primaryButton"
                    large: true
                    text: root.primaryTitle
                    onClicked: {
                        if (root.step > 1)
                            root.finish(true)
                        else
                            root.advance(1)
                    }
                }
            }

            Text {
                objectName: "inlineError"
                Layout.fillWidth: true
                visible: root.isReview && root.refusal !== "" && root.viewModel.error.text === root.refusal
                text: root.refusal
                textFormat: Text.PlainText
                color: KivoPalette.red
                font: KivoFonts.plain(10)
                wrapMode: Text.Wrap
            }

            Text {
                Layout.fillWidth: true
                text: "Đổi lại bất cứ lúc nào trong Cài đặt → Cá nhân hóa."
                textFormat: Text.PlainText
                color: KivoPalette.secondary
                font: KivoFonts.plain(10)
                wrapMode: Text.Wrap
            }
        }
    }

    Component {
        id: welcomeStep

        ColumnLayout {
            objectName: "welcome"
            spacing: 24

            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: 18
                Layout.bottomMargin: 18
                spacing: 0

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 12

                    Text {
                        objectName: "heading"
                        Layout.fillWidth: true
                        text: "Gọn file.\nRảnh đầu."
                        textFormat: Text.PlainText
                        color: KivoPalette.primary
                        font: KivoFonts.rounded(44, Font.Bold)
                        Accessible.role: Accessible.Heading
                        Accessible.name: text
                    }
                    Text {
                        Layout.fillWidth: true
                        text: "Một chút mỗi ngày, theo cách của bạn."
                        textFormat: Text.PlainText
                        color: KivoPalette.secondary
                        font: KivoFonts.plain(15)
                        wrapMode: Text.Wrap
                    }
                }
                Item {
                    Layout.minimumWidth: 12
                    Layout.fillWidth: true
                }
                KivoMascot {
                    defaults: root.defaults
                    mood: KivoMascot.Welcoming
                    size: 150
                }
            }

            CalmSurface {
                Layout.fillWidth: true
                tone: CalmTone.Sky
                padding: 18

                contentItem: ColumnLayout {
                    spacing: 8

                    Text {
                        text: "Mình gọi bạn là gì?"
                        textFormat: Text.PlainText
                        color: KivoPalette.primary
                        font: KivoFonts.plain(13, Font.DemiBold)
                    }
                    KivoTextField {
                        objectName: "nameField"
                        Layout.fillWidth: true
                        placeholderText: "Tên gọi · có thể để trống"
                        text: root.displayName
                        onTextEdited: root.displayName = text
                    }
                    Text {
                        Layout.fillWidth: true
                        text: "Chỉ lưu trên máy để Kivo trò chuyện với bạn."
                        textFormat: Text.PlainText
                        color: KivoPalette.secondary
                        font: KivoFonts.plain(10)
                        wrapMode: Text.Wrap
                    }
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 12

                Repeater {
                    model: [
                        { title: "Xem trước", symbol: "photo.on.rectangle" },
                        { title: "Xếp gọn", symbol: "folder.fill" },
                        { title: "Đổi tên", symbol: "pencil.line" }
                    ]

                    delegate: CalmSurface {
                        id: feature

                        required property var modelData

                        objectName: "feature"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        tone: CalmTone.Violet
                        topPadding: 25
                        bottomPadding: 25
                        Accessible.role: Accessible.StaticText
                        Accessible.name: modelData.title

                        contentItem: Column {
                            spacing: 12

                            KivoSymbol {
                                anchors.horizontalCenter: parent.horizontalCenter
                                name: feature.modelData.symbol
                                color: KivoPalette.accent
                                size: 19
                            }
                            Text {
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: feature.modelData.title
                                textFormat: Text.PlainText
                                color: KivoPalette.primary
                                font: KivoFonts.plain(13, Font.DemiBold)
                            }
                        }
                    }
                }
            }

            Row {
                spacing: 6

                KivoSymbol {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "checkmark.shield"
                    color: KivoPalette.secondary
                    size: 13
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Bạn duyệt trước khi Kivo chuyển hay đổi tên tệp."
                    textFormat: Text.PlainText
                    color: KivoPalette.secondary
                    font: KivoFonts.plain(12)
                }
            }
        }
    }

    Component {
        id: presetsStep

        ColumnLayout {
            id: presets

            objectName: "presets"
            spacing: 18

            Text {
                Layout.fillWidth: true
                text: "Kivo đồng hành với bạn thế nào?"
                textFormat: Text.PlainText
                color: KivoPalette.primary
                font: KivoFonts.rounded(29, Font.Bold)
                wrapMode: Text.Wrap
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Text {
                Layout.fillWidth: true
                text: "Chọn một gợi ý, hoặc cứ để trống."
                textFormat: Text.PlainText
                color: KivoPalette.secondary
                font: KivoFonts.plain(13)
                wrapMode: Text.Wrap
            }

            // As many columns of at least 180 as the width holds, 12 apart.
            GridLayout {
                id: grid

                readonly property int columnCount: Math.max(1, Math.floor((presets.width + columnSpacing)
                                                                          / (180 + columnSpacing)))
                readonly property real cardWidth: (presets.width - (columnCount - 1) * columnSpacing) / columnCount

                Layout.fillWidth: true
                columns: columnCount
                columnSpacing: 12
                rowSpacing: 12

                Repeater {
                    model: Presets.all

                    delegate: KivoPressButton {
                        id: card

                        required property usagePreset modelData
                        readonly property bool chosen: root.preset === modelData.id

                        // The first two of a preset's folder names, as the card has room for.
                        function leadingFolders(names): string {
                            return names.slice(0, 2).join(" · ")
                        }

                        objectName: "preset_" + modelData.id
                        Layout.preferredWidth: grid.cardWidth
                        text: modelData.title
                        Accessible.name: modelData.title
                        Accessible.selected: chosen
                        onClicked: root.choosePreset(modelData.id)

                        contentItem: face

                        Rectangle {
                            id: face

                            implicitWidth: cardColumn.implicitWidth + 36
                            implicitHeight: cardColumn.implicitHeight + 36
                            radius: 20
                            color: card.chosen ? KivoPalette.withAlpha(KivoPalette.mint, 0.22) : KivoPalette.card
                            border.width: 1.5
                            border.color: card.chosen ? KivoPalette.accent : "transparent"

                            ColumnLayout {
                                id: cardColumn
                                anchors.fill: parent
                                anchors.margins: 18
                                spacing: 12

                                RowLayout {
                                    Layout.fillWidth: true

                                    KivoSymbol {
                                        name: card.modelData.symbol
                                        color: KivoPalette.accent
                                        size: 22
                                    }
                                    Item {
                                        Layout.fillWidth: true
                                    }
                                    KivoSymbol {
                                        objectName: "mark"
                                        name: card.chosen ? "checkmark.circle.fill" : "circle"
                                        color: card.chosen ? KivoPalette.accent : KivoPalette.secondary
                                        size: 17
                                    }
                                }
                                Text {
                                    Layout.fillWidth: true
                                    text: card.modelData.title
                                    textFormat: Text.PlainText
                                    color: KivoPalette.primary
                                    font: KivoFonts.plain(13, Font.DemiBold)
                                    elide: Text.ElideRight
                                }
                                Text {
                                    objectName: "folders"
                                    Layout.fillWidth: true
                                    text: card.leadingFolders(card.modelData.folders)
                                    textFormat: Text.PlainText
                                    color: KivoPalette.secondary
                                    font: KivoFonts.plain(10)
                                    elide: Text.ElideRight
                                }
                            }
                        }
                    }
                }
            }

            CalmSurface {
                objectName: "suggestion"
                Layout.fillWidth: true
                visible: root.preset !== ""
                tone: CalmTone.Violet
                padding: 20

                contentItem: ColumnLayout {
                    spacing: 12

                    RowLayout {
                        Layout.fillWidth: true

                        Text {
                            text: "Gợi ý của bạn"
                            textFormat: Text.PlainText
                            color: KivoPalette.primary
                            font: KivoFonts.plain(13, Font.DemiBold)
                        }
                        Item {
                            Layout.fillWidth: true
                        }
                        KivoSoftButton {
                            objectName: "clearPreset"
                            text: "Bỏ chọn"
                            onClicked: {
                                root.preset = ""
                                root.detail = ""
                            }
                        }
                    }
                    Text {
                        objectName: "suggestedFolders"
                        Layout.fillWidth: true
                        text: root.presetInfo.folders ? root.presetInfo.folders.join("  ·  ") : ""
                        textFormat: Text.PlainText
                        color: KivoPalette.primary
                        font: KivoFonts.plain(12)
                        wrapMode: Text.Wrap
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 10

                        Text {
                            text: "Chi tiết tên tệp"
                            textFormat: Text.PlainText
                            color: KivoPalette.primary
                            font: KivoFonts.plain(13)
                        }
                        KivoTextField {
                            objectName: "detailField"
                            Layout.fillWidth: true
                            Layout.maximumWidth: 180
                            implicitWidth: 180
                            placeholderText: root.presetInfo.detail ?? ""
                            text: root.detail
                            onTextEdited: root.detail = text
                        }
                    }
                    Text {
                        objectName: "example"
                        Layout.fillWidth: true
                        text: "Ví dụ: " + (root.presetInfo.example ?? "")
                        textFormat: Text.PlainText
                        color: KivoPalette.secondary
                        font: KivoFonts.plain(10)
                        wrapMode: Text.Wrap
                    }
                }
            }

            Text {
                Layout.fillWidth: true
                text: "Chỉ gợi ý. Không tự tạo thư mục hay đổi tên tệp; mẫu riêng của từng dự án vẫn được giữ."
                textFormat: Text.PlainText
                color: KivoPalette.secondary
                font: KivoFonts.plain(10)
                wrapMode: Text.Wrap
            }
        }
    }

    Component {
        id: foldersStep

        ColumnLayout {
            objectName: "folders"
            spacing: 18

            Text {
                Layout.fillWidth: true
                text: "Chọn góc của bạn."
                textFormat: Text.PlainText
                color: KivoPalette.primary
                font: KivoFonts.rounded(32, Font.Bold)
                wrapMode: Text.Wrap
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Text {
                Layout.fillWidth: true
                text: "Có thể chọn sau. Hai mục này cũng có thể là cùng một thư mục."
                textFormat: Text.PlainText
                color: KivoPalette.secondary
                font: KivoFonts.plain(13)
                wrapMode: Text.Wrap
            }
            OnboardingFolderCard {
                objectName: "projectHomeCard"
                Layout.fillWidth: true
                settings: root.settings
                role: "projectHome"
                title: "Nơi chứa các dự án"
                caption: "Ví dụ: Học tập → Toán, Tiếng Anh…"
                symbol: "folder.fill"
                tone: CalmTone.Rose
            }
            OnboardingFolderCard {
                objectName: "watchCard"
                Layout.fillWidth: true
                settings: root.settings
                role: "watch"
                title: "Nơi có tệp cần dọn"
                caption: "Downloads, Desktop hoặc thư mục bạn đang dùng."
                symbol: "tray.full.fill"
                tone: CalmTone.Violet
            }
            Text {
                objectName: "issue"
                Layout.fillWidth: true
                visible: root.viewModel.firstIssue !== ""
                text: Translator.kivoMessageVietnamese(root.viewModel.firstIssue)
                textFormat: Text.PlainText
                color: KivoPalette.red
                font: KivoFonts.plain(10)
                wrapMode: Text.Wrap
            }
        }
    }
}
