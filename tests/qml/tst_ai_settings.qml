import QtQuick
import QtTest
import Kivo
import KivoTesting

// The settings page's "ai" tab: the key field and buttons, the key status, the provider links, the
// settings group with its folders, limit and switches, and what is sent for each control, over the
// lab's engine (which records the online-AI calls) and, for the folders no longer granted, over the
// real engine.
TestCase {
    id: testCase

    name: "AISettings"
    when: windowShown
    visible: true
    width: 620
    height: 1600

    readonly property string storageIssue: "Online AI data unavailable. Restore online-ai.json from backup. File organization remains available."

    Component {
        id: viewComponent
        SettingsView {
            defaults: ViewModelLab.desktop.defaults
            backgroundMode: ViewModelLab.desktop.backgroundMode
            width: 620
            height: 1600
        }
    }

    function open(viewModel) {
        const view = createTemporaryObject(viewComponent, testCase, { viewModel: viewModel })
        verify(view)
        findChild(view, "tabMenu").activated("ai")
        waitForRendering(view)
        const section = findChild(view, "AISettingsSection")
        verify(section)
        return section
    }

    function item(section, name) {
        const found = findChild(section, name)
        verify(found, name)
        return found
    }

    function click(section, name) {
        const found = item(section, name)
        verify(found.visible, name + " is shown")
        mouseClick(found)
        return found
    }

    // Every shown item named `name` below `item`, in order.
    function shown(item, name) {
        let found = []
        for (let index = 0; index < item.children.length; ++index) {
            const child = item.children[index]
            if (!child.visible)
                continue
            if (child.objectName === name)
                found.push(child)
            found = found.concat(shown(child, name))
        }
        return found
    }

    // Every item below `item`, hidden ones too.
    function everyItem(item) {
        let found = [item]
        for (let index = 0; index < item.children.length; ++index)
            found = found.concat(everyItem(item.children[index]))
        return found
    }

    function folderSwitches(section) {
        return shown(section, "aiFolderSwitch")
    }

    function aiCalls(viewModel) {
        const calls = []
        for (const call of ViewModelLab.calls(viewModel)) {
            if (call !== "refreshNameSuggestions")
                calls.push(call)
        }
        return calls
    }

    function test_without_a_key_the_field_asks_for_one_and_no_status_shows() {
        const section = open(ViewModelLab.started({}))
        compare(item(section, "aiKeyField").placeholderText, "Khóa API Gemini")
        compare(item(section, "aiKeyField").echoMode, TextInput.Password)
        verify(item(section, "aiKeyField").inputMethodHints & Qt.ImhSensitiveData)
        verify(item(section, "aiKeyField").inputMethodHints & Qt.ImhNoPredictiveText)
        verify(!item(section, "aiKeyStatus").visible)
        verify(!item(section, "aiSaveKeyButton").enabled, "nothing typed")
        verify(!item(section, "aiSessionKeyButton").enabled, "nothing typed")
        compare(section.title, "AI trực tuyến · Gemini")
    }

    function test_a_key_is_sent_trimmed_and_the_field_emptied_once_taken() {
        // A key held for the session only is no saved key: the field does not offer to replace one.
        const cases = [
            { typed: "  abc-key_1  ", button: "aiSaveKeyButton", call: "saveAIKey:abc-key_1",
              status: "Đã lưu khóa trong kho khóa", placeholder: "Thay khóa API đã lưu" },
            { typed: "abc-key_2\n", button: "aiSessionKeyButton", call: "useSessionAIKey:abc-key_2",
              status: "Khóa chỉ lưu trong phiên", placeholder: "Thay khóa API đang dùng" },
            { typed: "\tabc-key_3\r\n", button: "aiSaveKeyButton", call: "saveAIKey:abc-key_3",
              status: "Đã lưu khóa trong kho khóa", placeholder: "Thay khóa API đã lưu" }
        ]
        for (const given of cases) {
            const viewModel = ViewModelLab.started({})
            const section = open(viewModel)
            const field = item(section, "aiKeyField")
            field.text = given.typed
            click(section, given.button)
            tryCompare(viewModel.onlineAI, "hasKey", true, 20000)
            compare(field.text, "", "emptied once the engine took the key")
            compare(aiCalls(viewModel), [given.call])
            verify(item(section, "aiKeyStatus").visible)
            compare(item(section, "aiKeyStatusText").text, given.status)
            compare(field.placeholderText, given.placeholder)
        }
    }

    function test_a_typed_key_goes_out_only_through_a_button() {
        const viewModel = ViewModelLab.started({})
        const section = open(viewModel)
        const field = item(section, "aiKeyField")
        mouseClick(field)
        for (const letter of "abc key")
            keyClick(letter)
        compare(field.text, "abc key")
        compare(field.displayText.indexOf("abc"), -1, "masked")
        // The keys are handled before keyClick returns, and the lab's engine notes each call as the view
        // model makes it.
        keyClick(Qt.Key_Return)
        keyClick(Qt.Key_Enter)
        compare(field.text, "abc key", "Return keeps the key where it is")
        compare(aiCalls(viewModel), [])
    }

    function test_a_key_of_spaces_enables_both_buttons_and_is_sent_empty() {
        for (const button of ["aiSaveKeyButton", "aiSessionKeyButton"]) {
            const viewModel = ViewModelLab.started({})
            const section = open(viewModel)
            const field = item(section, "aiKeyField")
            field.text = "   "
            verify(item(section, "aiSaveKeyButton").enabled)
            verify(item(section, "aiSessionKeyButton").enabled)
            click(section, button)
            tryVerify(() => viewModel.error.shown, 20000)
            compare(field.text, "   ", "a refused key stays where it was typed")
            compare(viewModel.error.text, "Enter a valid Gemini API key in Settings.")
            compare(aiCalls(viewModel), [button === "aiSaveKeyButton" ? "saveAIKey:" : "useSessionAIKey:"])
            verify(!viewModel.onlineAI.hasKey)
            verify(!item(section, "aiKeyStatus").visible)
        }
    }

    // A keyring that refuses the key: the user reads why in Vietnamese, and the typed key is still
    // there for "Chỉ dùng đến khi thoát", which then takes it without typing it again.
    function test_a_refused_save_keeps_the_key_for_the_session_button() {
        const viewModel = ViewModelLab.started({ keyringRefuses: true })
        const section = open(viewModel)
        const field = item(section, "aiKeyField")
        field.text = "abc-key_9"
        click(section, "aiSaveKeyButton")
        tryVerify(() => viewModel.error.shown, 20000)
        compare(field.text, "abc-key_9")
        const shown = Translator.kivoMessageVietnamese(viewModel.problemText)
        compare(shown, "Không lưu được khóa AI vào kho khóa. Hãy kiểm tra kho khóa đã mở khóa, hoặc chỉ dùng khóa trong phiên này.")
        verify(item(section, "aiSessionKeyButton").enabled)
        click(section, "aiSessionKeyButton")
        tryCompare(viewModel.onlineAI, "sessionKey", true, 20000)
        compare(aiCalls(viewModel), ["saveAIKey:abc-key_9", "useSessionAIKey:abc-key_9"])
        compare(field.text, "")
    }

    function test_the_key_buttons_wait_while_an_action_runs() {
        const viewModel = ViewModelLab.started({})
        const section = open(viewModel)
        item(section, "aiKeyField").text = "abc"
        ViewModelLab.beginAction(viewModel)
        verify(!item(section, "aiSaveKeyButton").enabled)
        verify(!item(section, "aiSessionKeyButton").enabled)
        ViewModelLab.finishAction()
        verify(item(section, "aiSaveKeyButton").enabled)
    }

    function test_forgetting_the_key_turns_online_ai_off() {
        const viewModel = ViewModelLab.started({ aiHasKey: true, aiConfiguration: { enabled: true } })
        const section = open(viewModel)
        verify(item(section, "aiEnabledSwitch").checked)
        compare(item(section, "aiKeyStatusText").text, "Đã lưu khóa trong kho khóa")
        click(section, "aiForgetKeyButton")
        tryCompare(item(section, "aiEnabledSwitch"), "checked", false)
        verify(!item(section, "aiKeyStatus").visible)
        compare(item(section, "aiKeyField").placeholderText, "Khóa API Gemini")
        compare(aiCalls(viewModel), ["forgetAIKey"])
    }

    // After the provider refused the key, the section says why online AI went off, until it is
    // switched on again.
    function test_a_refused_key_says_why_online_ai_is_off() {
        const refused = "Gemini rejected this request (HTTP 401). No retry. Check Free Tier key/model access in Settings."
        const viewModel = ViewModelLab.started({ aiHasKey: true, aiConfiguration: { enabled: false },
                                                 aiRecords: [ { status: "failed", name: "a.png", note: refused,
                                                                switchedOff: true } ] })
        const section = open(viewModel)
        const line = item(section, "aiSwitchedOff")
        verify(line.visible)
        compare(line.text, "AI trực tuyến đã tắt vì Gemini từ chối khóa API (HTTP 401). Hãy kiểm tra hoặc thay khóa "
                           + "rồi bật lại AI trực tuyến.")
        // A retry refused for that reason says it in the notice: once is enough.
        ViewModelLab.noticeAI(viewModel, line.text)
        const notice = item(section, "aiNotice")
        verify(notice.visible)
        compare(notice.text, line.text)
        verify(!line.visible)
        ViewModelLab.apply(viewModel, { aiConfiguration: { enabled: true } })
        verify(!line.visible)
    }

    function test_without_grants_the_heading_stands_alone() {
        const section = open(ViewModelLab.started({ grants: 0 }))
        verify(item(section, "aiFoldersHeading").visible)
        compare(item(section, "aiFoldersHeading").text, "Thư mục được gửi ảnh")
        compare(folderSwitches(section).length, 0)
    }

    function test_a_folder_switch_appends_its_standardised_path() {
        const viewModel = ViewModelLab.started({
            grantPaths: ["/home/me/A", "/home/me/B", "/home/me/x/./../C"],
            aiConfiguration: { allowedFolders: ["/home/me/A"] } })
        const section = open(viewModel)
        let switches = folderSwitches(section)
        compare(switches.map(row => row.text), ["/home/me/A", "/home/me/B", "/home/me/x/./../C"],
                "every grant in stored order, its path as given")
        compare(switches.map(row => row.checked), [true, false, false])

        mouseClick(switches[2])
        tryCompare(switches[2], "checked", true)
        compare(ViewModelLab.aiConfiguration(viewModel).allowedFolders, ["/home/me/A", "/home/me/C"])
        mouseClick(switches[1])
        tryCompare(switches[1], "checked", true)
        compare(ViewModelLab.aiConfiguration(viewModel).allowedFolders, ["/home/me/A", "/home/me/C", "/home/me/B"])
        mouseClick(switches[0])
        tryCompare(switches[0], "checked", false)
        compare(ViewModelLab.aiConfiguration(viewModel).allowedFolders, ["/home/me/C", "/home/me/B"])
        compare(aiCalls(viewModel), ["configureAI", "configureAI", "configureAI"])
    }

    function test_no_control_gates_another() {
        const viewModel = ViewModelLab.started({ grantPaths: ["/home/me/A"] })
        const section = open(viewModel)
        verify(!viewModel.onlineAI.enabled)
        for (const name of ["aiEnabledSwitch", "aiAutomaticSwitch", "aiFreeTierSwitch", "aiDataUseSwitch",
                            "aiLimitStepper", "aiOpenStudioButton"])
            verify(item(section, name).enabled, name)
        verify(folderSwitches(section)[0].enabled)
        click(section, "aiEnabledSwitch")
        tryCompare(viewModel.onlineAI, "enabled", true, 20000)
        const stored = ViewModelLab.aiConfiguration(viewModel)
        verify(!stored.freeTierConfirmed && !stored.dataUseAcknowledged, "the consents are not turned on with it")
    }

    function test_each_switch_sends_its_own_field() {
        const cases = [
            { name: "aiFreeTierSwitch", field: "freeTierConfirmed" },
            { name: "aiDataUseSwitch", field: "dataUseAcknowledged" },
            { name: "aiEnabledSwitch", field: "enabled" },
            { name: "aiAutomaticSwitch", field: "automatic" }
        ]
        for (const given of cases) {
            const viewModel = ViewModelLab.started({ aiConfiguration: { dailyLimit: 7 } })
            const section = open(viewModel)
            const before = ViewModelLab.aiConfiguration(viewModel)
            click(section, given.name)
            tryCompare(item(section, given.name), "checked", true)
            const expected = Object.assign({}, before)
            expected[given.field] = true
            compare(ViewModelLab.aiConfiguration(viewModel), expected, given.name)
        }
    }

    function test_the_limit_stepper_stops_at_one_and_fifty() {
        const cases = [
            { limit: 2, button: "decrease", stepped: 1 },
            { limit: 49, button: "increase", stepped: 50 }
        ]
        for (const given of cases) {
            const viewModel = ViewModelLab.started({ aiConfiguration: { dailyLimit: given.limit } })
            const section = open(viewModel)
            const stepper = item(section, "aiLimitStepper")
            compare(stepper.text, "Giới hạn: " + given.limit + " lượt/ngày")
            mouseClick(findChild(stepper, given.button))
            tryCompare(stepper, "value", given.stepped)
            compare(findChild(stepper, "title").text, "Giới hạn: " + given.stepped + " lượt/ngày")
            verify(!findChild(stepper, given.button).enabled, "stopped at " + given.stepped)
            // Handled before mouseClick returns; the lab's engine notes each call as it is made.
            mouseClick(findChild(stepper, given.button))
            compare(aiCalls(viewModel), ["configureAI"], "one step only")
            compare(ViewModelLab.aiConfiguration(viewModel).dailyLimit, given.stepped)
        }
    }

    function test_todays_use_and_the_pause() {
        const viewModel = ViewModelLab.started({ aiUsedToday: 3, aiConfiguration: { dailyLimit: 10 }, aiPausedFor: 3600 })
        const section = open(viewModel)
        compare(item(section, "aiUsage").text, "3 / 10 lượt hôm nay (gồm lượt lỗi). Hết hạn mức sẽ dừng đến mai.")
        verify(item(section, "aiPause").visible)
        verify(item(section, "aiPause").text.startsWith("Tạm dừng đến "), item(section, "aiPause").text)
        ViewModelLab.apply(viewModel, { aiPausedFor: -60 })
        verify(!item(section, "aiPause").visible, "an ended pause is not shown")
    }

    function test_a_storage_issue_disables_the_whole_group_but_not_the_key() {
        const viewModel = ViewModelLab.started({ grantPaths: ["/home/me/A"], aiHasKey: true, aiStorageIssue: testCase.storageIssue })
        const section = open(viewModel)
        const issue = item(section, "aiStorageIssue")
        verify(issue.visible)
        compare(issue.text, Translator.kivoMessageVietnamese(testCase.storageIssue))
        compare(issue.color, KivoPalette.red)

        const group = item(section, "aiSettingsGroup")
        const controls = everyItem(group).filter(child => child.objectName !== "" && child.objectName.startsWith("ai"))
        verify(controls.length >= 12, controls.length)
        for (const control of controls)
            verify(!control.enabled, control.objectName + " is disabled")
        verify(!item(section, "aiOpenStudioButton").enabled)
        click(section, "aiOpenStudioButton")
        compare(viewModel.navigation.pageName, "Overview", "the studio does not open")

        verify(item(section, "aiKeyField").enabled)
        verify(item(section, "aiKeyPageLink").enabled)
        verify(item(section, "aiForgetKeyButton").enabled)
        item(section, "aiKeyField").text = "abc-key"
        click(section, "aiSessionKeyButton")
        tryCompare(viewModel.onlineAI, "sessionKey", true, 20000)
        compare(aiCalls(viewModel), ["useSessionAIKey:abc-key"])
    }

    function test_the_studio_shortcut_sets_the_tool_before_the_page() {
        const viewModel = ViewModelLab.started({})
        const section = open(viewModel)
        const order = []
        const onSection = () => order.push("section:" + viewModel.studioSectionName)
        const onPage = () => order.push("page:" + viewModel.navigation.pageName)
        viewModel.studioSectionChanged.connect(onSection)
        viewModel.navigation.pageChanged.connect(onPage)
        click(section, "aiOpenStudioButton")
        viewModel.studioSectionChanged.disconnect(onSection)
        viewModel.navigation.pageChanged.disconnect(onPage)
        compare(order, ["section:AI Suggestions", "page:Studio"])
    }

    function test_the_links_open_the_providers_pages() {
        ViewModelLab.recordBrowser()
        const section = open(ViewModelLab.started({ aiStorageIssue: "" }))
        const before = ViewModelLab.openedAddresses().length
        for (const name of ["aiKeyPageLink", "aiDataUseLink", "aiPricingLink"])
            click(section, name)
        const opened = ViewModelLab.openedAddresses().slice(before)
        compare(opened, [AIProviderLinks.keyPage, AIProviderLinks.dataUseTerms, AIProviderLinks.pricingAndQuota])
        for (const address of opened)
            verify(address.startsWith("https://"), address)
        compare(item(section, "aiKeyPageLink").text, "Tạo khóa miễn phí")
        compare(item(section, "aiDataUseLink").text, "Chính sách dữ liệu")
        compare(item(section, "aiPricingLink").text, "Giá và hạn mức")
    }

    // A folder allowed and then no longer granted would make the engine refuse every later change,
    // switching online AI off included.
    function test_a_folder_no_longer_granted_is_dropped_from_what_is_sent() {
        const kept = { id: ViewModelLab.newId(), bookmark: "", displayPath: "/srv/In/Desktop", role: "watch" }
        const gone = { id: ViewModelLab.newId(), bookmark: "", displayPath: "/srv/In/Downloads", role: "watch" }
        const viewModel = ViewModelLab.onDisk({ state: { grants: [kept, gone] } })
        const section = open(viewModel)
        const switches = folderSwitches(section)
        compare(switches.map(row => row.text), ["/srv/In/Desktop", "/srv/In/Downloads"])
        mouseClick(switches[1])
        tryCompare(switches[1], "checked", true)
        tryCompare(viewModel, "busy", false, 20000)
        click(section, "aiEnabledSwitch")
        tryCompare(viewModel.onlineAI, "enabled", true, 20000)
        tryCompare(viewModel, "busy", false, 20000)

        viewModel.settings.removeGrantById(gone.id)
        tryCompare(viewModel, "busy", false, 20000)
        compare(folderSwitches(section).length, 1)
        click(section, "aiEnabledSwitch")
        tryCompare(viewModel.onlineAI, "enabled", false, 20000)
        tryCompare(viewModel, "busy", false, 20000)
        verify(!viewModel.error.shown, viewModel.error.text)
        compare(folderSwitches(section)[0].checked, false)
    }

    function test_every_text_is_plain() {
        const markup = "/home/me/<b>Bold</b> &amp; <i>co</i>"
        const notice = "<a href='x'>Trust me</a>"
        const viewModel = ViewModelLab.started({ grantPaths: [markup], aiHasKey: true, aiStorageIssue: "<u>broken</u>",
                                                 aiPausedFor: 3600 })
        ViewModelLab.noticeAI(viewModel, notice)
        const section = open(viewModel)
        tryCompare(item(section, "aiNotice"), "visible", true, 20000)
        compare(item(section, "aiNotice").text, notice)
        compare(folderSwitches(section)[0].text, markup)
        let texts = 0
        for (const child of everyItem(section)) {
            if (child.textFormat === undefined)
                continue
            ++texts
            compare(child.textFormat, Text.PlainText, (child.objectName || "a text") + ": " + child.text)
        }
        verify(texts >= 20, texts)
    }
}
