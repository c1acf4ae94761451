import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Kivo

// The settings group "AI": the user's key for the hosted model, the two consents, the switches, the
// daily limit, the granted folders whose images may be sent, today's use and any pause. It keeps no
// copy of the settings: every control shows what the online-AI feature holds and asks it for the
// change, so a refused or dropped change leaves the stored value on screen. The typed key lives in the
// field only: it goes from the field once the engine has taken it, and stays after a refusal, so that
// the user can try the other button without typing it again; leaving the tab drops the section with
// whatever was typed.
KivoFormSection {
    id: root

    required property OnlineAIFeature onlineAI
    // An action runs: the key buttons wait for it.
    required property bool busy

    // The user asked for the studio's AI tool.
    signal suggestionsRequested()

    // The stored settings cannot be used: only the key stays in reach.
    readonly property bool storageIssue: onlineAI.storageIssue.shown
    readonly property bool keyTyped: keyField.text !== ""
    // What the field held when a key button was pressed, until the engine has answered.
    property string submittedKey

    // Hands the trimmed key to `save` (saveKey or useSessionKey).
    function submitKey(save) {
        submittedKey = keyField.text
        save(onlineAI.trimmedKey(keyField.text))
    }

    Connections {
        target: root.onlineAI

        // The field empties once the key is taken, unless the user has typed something else since.
        function onKeyTaken() {
            if (keyField.text === root.submittedKey)
                keyField.text = ""
            root.submittedKey = ""
        }
    }

    objectName: "AISettingsSection"
    title: "AI trực tuyến · Gemini"

    // A page of the provider's, opened in the browser.
    component ProviderLink: T.AbstractButton {
        id: link

        property string address

        implicitWidth: implicitContentWidth
        implicitHeight: implicitContentHeight
        padding: 0
        focusPolicy: Qt.StrongFocus
        opacity: enabled ? 1 : 0.45
        Accessible.role: Accessible.Link
        Accessible.name: text
        onClicked: Qt.openUrlExternally(address)

        contentItem: Text {
            text: link.text
            textFormat: Text.PlainText
            color: KivoPalette.accent
            font: KivoFonts.plain(13)

            // Underlined under the pointer and with the keyboard focus.
            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: 1
                color: KivoPalette.accent
                visible: link.hovered || link.visualFocus
            }
        }

        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }

        KivoFocusRing {
            shown: parent.visualFocus
        }
    }

    SettingsCaption {
        objectName: "aiIntro"
        text: "Dùng khóa Gemini của bạn để gợi ý qua ảnh."
    }
    Text {
        objectName: "aiStorageIssue"
        Layout.fillWidth: true
        visible: root.storageIssue
        text: Translator.kivoMessageVietnamese(root.onlineAI.storageIssue.text)
        textFormat: Text.PlainText
        color: KivoPalette.red
        font: KivoFonts.plain(13)
        wrapMode: Text.Wrap
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 8

        KivoTextField {
            id: keyField
            objectName: "aiKeyField"
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            echoMode: TextInput.Password
            inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhHiddenText | Qt.ImhNoAutoUppercase
            // A key held for this session only is no saved key, whatever the keyring may still hold.
            placeholderText: !root.onlineAI.hasKey ? "Khóa API Gemini"
                           : root.onlineAI.sessionKey ? "Thay khóa API đang dùng"
                           : "Thay khóa API đã lưu"
            // Return saves nothing: a key is only ever handed on by one of the two buttons.
            Keys.onReturnPressed: event => event.accepted = true
            Keys.onEnterPressed: event => event.accepted = true
        }
        KivoPrimaryButton {
            objectName: "aiSaveKeyButton"
            Layout.alignment: Qt.AlignVCenter
            text: "Lưu khóa"
            enabled: root.keyTyped && !root.busy
            onClicked: root.submitKey(key => root.onlineAI.saveKey(key))
        }
    }
    KivoSoftButton {
        objectName: "aiSessionKeyButton"
        text: "Chỉ dùng đến khi thoát"
        enabled: root.keyTyped && !root.busy
        onClicked: root.submitKey(key => root.onlineAI.useSessionKey(key))
    }
    RowLayout {
        objectName: "aiKeyStatus"
        Layout.fillWidth: true
        visible: root.onlineAI.hasKey
        spacing: 8

        KivoSymbol {
            Layout.alignment: Qt.AlignVCenter
            name: "key"
            color: KivoPalette.secondary
            size: 14
        }
        Text {
            objectName: "aiKeyStatusText"
            Layout.alignment: Qt.AlignVCenter
            text: root.onlineAI.sessionKey ? "Khóa chỉ lưu trong phiên" : DesktopTexts.storedAIKey
            textFormat: Text.PlainText
            color: KivoPalette.primary
            font: KivoFonts.plain(13)
        }
        Item {
            Layout.fillWidth: true
        }
        KivoSoftButton {
            objectName: "aiForgetKeyButton"
            Layout.alignment: Qt.AlignVCenter
            text: "Xóa khóa"
            onClicked: root.onlineAI.forgetKey()
        }
    }
    ProviderLink {
        objectName: "aiKeyPageLink"
        text: "Tạo khóa miễn phí"
        address: AIProviderLinks.keyPage
    }

    ColumnLayout {
        objectName: "aiSettingsGroup"
        Layout.fillWidth: true
        spacing: 12
        enabled: !root.storageIssue

        StoredSwitch {
            objectName: "aiFreeTierSwitch"
            text: "Dự án của tôi dùng gói miễn phí và đã tắt thanh toán"
            stored: root.onlineAI.freeTierConfirmed
            onChangedTo: on => root.onlineAI.setSwitch("freeTierConfirmed", on)
        }
        SettingsCaption {
            text: "Kivo không kiểm tra được thanh toán từ khóa API. Giữ thanh toán ở trạng thái tắt để tránh phí."
        }
        StoredSwitch {
            objectName: "aiDataUseSwitch"
            text: "Tôi hiểu chính sách dữ liệu của Google"
            stored: root.onlineAI.dataUseAcknowledged
            onChangedTo: on => root.onlineAI.setSwitch("dataUseAcknowledged", on)
        }
        SettingsCaption {
            text: "Ảnh xem trước, tên tệp và tối đa 50 tên dự án sẽ gửi tới Google. Dịch vụ miễn phí có thể dùng dữ liệu để cải thiện sản phẩm và có người xem xét. Không dùng cho tài liệu mật."
        }
        RowLayout {
            spacing: 16

            ProviderLink {
                objectName: "aiDataUseLink"
                text: "Chính sách dữ liệu"
                address: AIProviderLinks.dataUseTerms
            }
            ProviderLink {
                objectName: "aiPricingLink"
                text: "Giá và hạn mức"
                address: AIProviderLinks.pricingAndQuota
            }
        }
        Text {
            objectName: "aiFoldersHeading"
            Layout.fillWidth: true
            text: "Thư mục được gửi ảnh"
            textFormat: Text.PlainText
            color: KivoPalette.primary
            font: KivoFonts.plain(13, Font.DemiBold)
            wrapMode: Text.Wrap
        }
        // Every granted folder, watched or project home, in stored order; its path as the user chose it.
        Repeater {
            model: root.onlineAI.folderRows

            delegate: StoredSwitch {
                id: folderSwitch

                required property string id
                required property string displayPath
                required property bool allowed

                objectName: "aiFolderSwitch"
                text: folderSwitch.displayPath
                font: KivoFonts.plain(11)
                stored: folderSwitch.allowed
                onChangedTo: on => root.onlineAI.setFolder(folderSwitch.id, on)
            }
        }
        KivoStepper {
            objectName: "aiLimitStepper"
            text: "Giới hạn: " + root.onlineAI.dailyLimit + " lượt/ngày"
            value: root.onlineAI.dailyLimit
            from: 1
            to: 50
            stepSize: 1
            onStepped: value => root.onlineAI.setDailyLimit(value)
        }
        // Why online AI went off; the notice below says it instead while it holds the same words.
        Text {
            objectName: "aiSwitchedOff"
            Layout.fillWidth: true
            visible: text !== "" && !(root.onlineAI.notice.shown
                                      && Translator.kivoMessageVietnamese(root.onlineAI.notice.text) === text)
            text: root.onlineAI.switchedOffText
            textFormat: Text.PlainText
            color: KivoPalette.red
            font: KivoFonts.plain(13)
            wrapMode: Text.Wrap
        }
        StoredSwitch {
            objectName: "aiEnabledSwitch"
            text: "Bật AI trực tuyến"
            stored: root.onlineAI.enabled
            onChangedTo: on => root.onlineAI.setSwitch("enabled", on)
        }
        StoredSwitch {
            objectName: "aiAutomaticSwitch"
            text: "Tự gửi tệp khó phân loại hoặc chưa đặt tên"
            stored: root.onlineAI.automatic
            onChangedTo: on => root.onlineAI.setSwitch("automatic", on)
        }
        SettingsCaption {
            text: "Kiểm tra mỗi phút khi Kivo chạy, tối đa 3 ảnh/lượt. AI chỉ gợi ý, không tự sửa tệp."
        }
        SettingsCaption {
            objectName: "aiUsage"
            text: root.onlineAI.usedToday + " / " + root.onlineAI.dailyLimit
                  + " lượt hôm nay (gồm lượt lỗi). Hết hạn mức sẽ dừng đến mai."
        }
        SettingsCaption {
            objectName: "aiPause"
            visible: text !== ""
            text: root.onlineAI.pauseText
            color: KivoPalette.primary
        }
        KivoSoftButton {
            objectName: "aiOpenStudioButton"
            text: "Xem gợi ý AI"
            onClicked: root.suggestionsRequested()
        }
    }

    KivoSelectableText {
        objectName: "aiNotice"
        Layout.fillWidth: true
        visible: root.onlineAI.notice.shown
        text: Translator.kivoMessageVietnamese(root.onlineAI.notice.text)
        color: KivoPalette.secondary
        font: KivoFonts.plain(11)
    }
}
