import QtQuick
import QtTest
import Kivo
import KivoTesting

// The personal section of the settings page over the real engine: what it loads, what a preset
// choice fills in, what a save stores or refuses, and the first-run sheet opened for review.
TestCase {
    id: testCase

    name: "PersonalSection"
    when: windowShown
    visible: true
    width: 620
    height: 1600

    readonly property string invalidDetail: "Chi tiết tên không hợp lệ. Dùng chữ, số và dấu gạch ngang."

    Component {
        id: viewComponent
        SettingsView {
            defaults: ViewModelLab.desktop.defaults
            backgroundMode: ViewModelLab.desktop.backgroundMode
            width: 620
            height: 1600
        }
    }

    function cleanup() {
        Platform.reduceMotion = false
    }

    function settingsWith(extra) {
        return Object.assign({ thresholds: { ready: 90, probably: 70 }, dryRun: true, debug: false,
                               groupBySubjob: true, onboardingCompleted: true }, extra)
    }

    function onDisk(extra) {
        return ViewModelLab.onDisk({ state: { settings: settingsWith(extra) } })
    }

    function open(viewModel) {
        const view = createTemporaryObject(viewComponent, testCase, { viewModel: viewModel })
        verify(view)
        findChild(view, "tabMenu").activated("personal")
        // The page takes no input while the view model is busy, and one on disk starts busy (it reads
        // its state and scans): a busy machine may still be at it here.
        tryCompare(viewModel, "busy", false, 20000)
        waitForRendering(view)
        return view
    }

    function section(view) {
        const found = findChild(view, "PresetSettingsSection")
        verify(found, "the personal tab shows its first section")
        return found
    }

    // Replaces the field's text by typing, as the user does.
    function type(field, text) {
        field.forceActiveFocus()
        field.selectAll()
        keyClick(Qt.Key_Delete)
        for (const character of text)
            keyClick(character)
        compare(field.text, text)
    }

    function save(viewModel, view) {
        mouseClick(findChild(section(view), "saveButton"))
        tryCompare(viewModel, "busy", false, 20000)
    }

    function stored(viewModel) {
        return ViewModelLab.stateDocument(viewModel).settings
    }

    function test_loading_data() {
        return [
            { tag: "nothing stored", settings: {}, title: "Không dùng gợi ý", detail: "", folders: false },
            { tag: "design without a detail", settings: { usagePreset: "design" }, title: "Thiết kế", detail: "Post",
              folders: true },
            { tag: "a stored detail wins", settings: { usagePreset: "study", namingDetail: "Lab-2", displayName: "Lan" },
              title: "Học tập", detail: "Lab-2", folders: true, name: "Lan" }
        ]
    }

    function test_loading(data) {
        const view = open(onDisk(data.settings))
        const personal = section(view)
        compare(findChild(personal, "presetPicker").currentTitle, data.title)
        compare(findChild(personal, "detailField").text, data.detail)
        compare(findChild(personal, "nameField").text, data.name ?? "")
        compare(findChild(personal, "presetFolders").visible, data.folders)
        compare(findChild(personal, "notice").visible, false)
    }

    function test_the_picker_lists_no_preset_then_the_three() {
        const picker = findChild(section(open(onDisk({}))), "presetPicker")
        compare(picker.label, "Gợi ý sẵn có")
        compare(picker.entries.map(entry => entry.title), ["Không dùng gợi ý", "Học tập", "Thiết kế", "Cá nhân"])
        mouseClick(picker)
        tryCompare(picker.menu, "opened", true)
        mouseClick(picker.menu.itemAt(2))
        tryCompare(picker.menu, "visible", false)
        compare(picker.currentTitle, "Thiết kế", "a pick from the menu chooses the preset")
    }

    function test_choosing_a_preset_replaces_the_detail() {
        const view = open(onDisk({}))
        const personal = section(view)
        const detail = findChild(personal, "detailField")
        const folders = findChild(personal, "presetFolders")
        type(detail, "Mine")

        findChild(personal, "presetPicker").activated("design")
        compare(folders.visible, true)
        compare(folders.text, "Social · Packaging · Reference · Export")
        compare(detail.text, "Post", "the typed detail gives way to the preset's")

        type(detail, "Mine")
        findChild(personal, "presetPicker").activated("")
        compare(folders.visible, false)
        compare(detail.text, "")
        compare(personal.selection, "")
    }

    function test_choosing_a_preset_clears_the_notice() {
        const viewModel = onDisk({})
        const view = open(viewModel)
        const personal = section(view)
        type(findChild(personal, "detailField"), "a.b")
        save(viewModel, view)
        compare(findChild(personal, "notice").visible, true)
        findChild(personal, "presetPicker").activated("study")
        compare(findChild(personal, "notice").visible, false)
    }

    function test_saving_data() {
        return [
            { tag: "detail trimmed", field: "detailField", typed: "  Post-2 ", key: "namingDetail", saved: "Post-2" },
            { tag: "name spaces folded", field: "nameField", typed: "  Lan   Anh  ", key: "displayName", saved: "Lan Anh" },
            { tag: "only spaces store no name", field: "nameField", typed: "    ", key: "displayName", saved: undefined },
            { tag: "50 characters store 40", field: "nameField", typed: "abcdefghij".repeat(5), key: "displayName",
              saved: "abcdefghij".repeat(4) }
        ]
    }

    function test_saving(data) {
        const viewModel = onDisk({ displayName: "Old", usagePreset: "study" })
        const view = open(viewModel)
        const personal = section(view)
        const field = findChild(personal, data.field)
        type(field, data.typed)
        save(viewModel, view)
        compare(stored(viewModel)[data.key], data.saved)
        compare(stored(viewModel).usagePreset, "study")
        compare(field.text, data.typed, "the field keeps what was typed until the section loads again")
        compare(findChild(personal, "notice").visible, false)
    }

    function test_a_refused_detail_saves_nothing() {
        const viewModel = onDisk({ displayName: "Old", usagePreset: "study", namingDetail: "Bai-1" })
        const view = open(viewModel)
        const personal = section(view)
        const before = ViewModelLab.stateBytes(viewModel)
        type(findChild(personal, "nameField"), "New")
        findChild(personal, "presetPicker").activated("design")
        type(findChild(personal, "detailField"), "a.b")
        save(viewModel, view)

        const notice = findChild(personal, "notice")
        compare(notice.visible, true)
        compare(notice.text, invalidDetail)
        compare(notice.color, KivoPalette.red)
        compare(ViewModelLab.stateBytes(viewModel), before)
        compare(viewModel.error.shown, false, "the section shows its own notice, not the window's alert")

        // Mended, the save passes and the notice goes.
        type(findChild(personal, "detailField"), "Post-3")
        save(viewModel, view)
        compare(notice.visible, false)
        compare(stored(viewModel).namingDetail, "Post-3")
        compare(stored(viewModel).displayName, "New")
        compare(stored(viewModel).usagePreset, "design")
    }

    function test_a_save_leaves_the_onboarding_as_stored_data() {
        return [{ tag: "completed", completed: true }, { tag: "not yet", completed: false },
                { tag: "absent", completed: undefined }]
    }

    function test_a_save_leaves_the_onboarding_as_stored(data) {
        const viewModel = onDisk({ onboardingCompleted: data.completed })
        const view = open(viewModel)
        type(findChild(section(view), "nameField"), "Lan")
        save(viewModel, view)
        compare(stored(viewModel).displayName, "Lan")
        compare(stored(viewModel).onboardingCompleted, data.completed)
    }

    function test_switching_tabs_drops_unsaved_edits() {
        const viewModel = onDisk({ displayName: "Lan", usagePreset: "design" })
        const view = open(viewModel)
        type(findChild(section(view), "nameField"), "Someone else")
        findChild(section(view), "presetPicker").activated("")

        findChild(view, "tabMenu").activated("sorting")
        waitForRendering(view)
        findChild(view, "tabMenu").activated("personal")
        waitForRendering(view)
        const personal = section(view)
        compare(findChild(personal, "nameField").text, "Lan")
        compare(findChild(personal, "presetPicker").currentTitle, "Thiết kế")
        compare(findChild(personal, "detailField").text, "Post")
    }

    function test_the_review_sheet_opens_afresh_each_time() {
        const viewModel = onDisk({ displayName: "Lan" })
        const view = open(viewModel)
        const personal = section(view)
        const sheet = findChild(personal, "reviewSheet")
        verify(sheet)
        compare(sheet.visible, false)

        mouseClick(findChild(personal, "tourButton"))
        compare(personal.tour, true)
        tryCompare(sheet, "visible", true)
        compare(sheet.width, 820)
        compare(sheet.height, 700)
        const content = findChild(sheet.contentItem, "reviewContent")
        tryVerify(() => content.item !== null)
        compare(content.item.isReview, true)
        compare(findChild(content.item, "stepNumber").text, "1 / 3")

        // Onwards to step 2, then "Để sau": the sheet closes and the tour is over.
        mouseClick(findChild(content.item, "primaryButton"))
        tryCompare(content.item, "step", 1)
        mouseClick(findChild(content.item, "laterButton"))
        tryCompare(sheet, "visible", false)
        compare(personal.tour, false)
        tryCompare(viewModel, "busy", false, 20000)

        // Opened again: a new onboarding, back on the first step.
        mouseClick(findChild(personal, "tourButton"))
        tryCompare(sheet, "visible", true)
        tryVerify(() => content.item !== null)
        compare(content.item.step, 0)
        compare(findChild(content.item, "stepNumber").text, "1 / 3")

        // Closed by Escape, the tour is over too.
        sheet.close()
        tryCompare(sheet, "visible", false)
        compare(personal.tour, false)
    }
}
