pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kivo

// The rules tool: with a project, its category rules by extension; with or without one, the image
// requirements. Every control reads the studio document each time it is drawn and every change is
// one save; an extension that cannot be a rule raises the main window's alert.
ColumnLayout {
    id: root

    required property StudioPage page
    required property StudioRuleSet ruleSet
    readonly property bool hasProject: page.projectID !== ""

    objectName: "StudioRules"
    spacing: 14

    Text {
        objectName: "noProject"
        visible: !root.hasProject
        text: "Chọn dự án để đặt quy tắc."
        textFormat: Text.PlainText
        color: KivoPalette.secondary
        font: KivoFonts.plain(13)
    }

    ColumnLayout {
        objectName: "rulesPart"
        Layout.fillWidth: true
        visible: root.hasProject
        spacing: 14

        Text {
            objectName: "rulesNote"
            Layout.fillWidth: true
            text: "Áp dụng riêng cho dự án. Ưu tiên lựa chọn thủ công."
            textFormat: Text.PlainText
            color: KivoPalette.secondary
            font: KivoFonts.plain(13)
            wrapMode: Text.WordWrap
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 10

            // Return saves nothing: a rule is saved only by the button.
            KivoTextField {
                objectName: "ruleExtension"
                Layout.fillWidth: true
                Layout.minimumWidth: 120
                placeholderText: "Đuôi tệp, ví dụ png"
                text: root.ruleSet.ruleExtension
                onTextEdited: root.ruleSet.ruleExtension = text
            }
            KivoMenuButton {
                objectName: "ruleCategory"
                bordered: true
                label: "Nhóm tệp"
                entries: [
                    { value: "Working", title: Translator.kivoVietnamese("Working") },
                    { value: "Export", title: Translator.kivoVietnamese("Export") },
                    { value: "Assets", title: Translator.kivoVietnamese("Assets") },
                    { value: "Reference", title: Translator.kivoVietnamese("Reference") }
                ]
                value: root.ruleSet.ruleCategory
                onActivated: value => root.ruleSet.ruleCategory = value
            }
            KivoSoftButton {
                objectName: "saveRule"
                text: "Lưu quy tắc"
                onClicked: root.ruleSet.saveRule()
            }
        }
        Repeater {
            objectName: "ruleRows"
            model: root.ruleSet.rules

            delegate: RowLayout {
                id: rule

                required property string extension
                required property string text

                objectName: "rule_" + rule.extension
                Layout.fillWidth: true
                spacing: 10

                Text {
                    objectName: "ruleText"
                    Layout.fillWidth: true
                    text: rule.text
                    textFormat: Text.PlainText
                    color: KivoPalette.primary
                    font: KivoFonts.plain(13)
                    elide: Text.ElideRight
                }
                KivoSoftButton {
                    objectName: "removeRule"
                    text: "Gỡ"
                    onClicked: root.ruleSet.removeRule(rule.extension)
                }
            }
        }
    }

    Rectangle {
        objectName: "divider"
        Layout.fillWidth: true
        implicitHeight: 1
        color: KivoPalette.withAlpha(KivoPalette.ink, 0.1)
    }

    Text {
        objectName: "imageHeading"
        text: "Yêu cầu ảnh"
        textFormat: Text.PlainText
        color: KivoPalette.primary
        font: KivoFonts.plain(13, Font.DemiBold)
        Accessible.role: Accessible.Heading
    }
    KivoStepper {
        objectName: "minimumWidth"
        Layout.fillWidth: true
        text: "Chiều rộng tối thiểu: " + root.ruleSet.minimumWidth + " px"
        value: root.ruleSet.minimumWidth
        from: 0
        to: 100000
        stepSize: 100
        onStepped: value => root.ruleSet.setImageLimit("minimumWidth", value)
    }
    KivoStepper {
        objectName: "minimumHeight"
        Layout.fillWidth: true
        text: "Chiều cao tối thiểu: " + root.ruleSet.minimumHeight + " px"
        value: root.ruleSet.minimumHeight
        from: 0
        to: 100000
        stepSize: 100
        onStepped: value => root.ruleSet.setImageLimit("minimumHeight", value)
    }
    KivoStepper {
        objectName: "maximumMegabytes"
        Layout.fillWidth: true
        text: "Giới hạn ảnh: " + root.ruleSet.maximumMegabytes + " MB"
        value: root.ruleSet.maximumMegabytes
        from: 1
        to: 50
        stepSize: 1
        onStepped: value => root.ruleSet.setImageLimit("maximumMegabytes", value)
    }
}
