import QtQuick
import QtTest
import Kivo
import KivoTesting

// Kivo's storage section and its review sheet, over the real engine and over the lab's engine where
// a measurement must wait or fail: what shows before and after a measurement, the review of an empty
// staging area, and the measurement each showing asks for.
TestCase {
    id: testCase

    name: "AppStorage"
    when: windowShown
    visible: true
    width: 620
    height: 1200

    Component {
        id: sectionComponent
        AppStorageSection {
            property KivoViewModel viewModel

            width: 600
            appStorage: viewModel.appStorage
            onlineAI: viewModel.onlineAI
            busy: viewModel.busy
        }
    }
    Component {
        id: viewComponent
        SettingsView {
            defaults: ViewModelLab.desktop.defaults
            backgroundMode: ViewModelLab.desktop.backgroundMode
            width: 620
            height: 1200
        }
    }

    function part(parent, name) {
        const item = findChild(parent, name)
        verify(item, name)
        return item
    }

    function section(viewModel) {
        const made = createTemporaryObject(sectionComponent, testCase, { viewModel: viewModel })
        verify(made)
        waitForRendering(made)
        return made
    }

    // A row of a keyed list, as a record.
    function row(list, index) {
        return list.get(index)
    }

    function measurements(viewModel) {
        const calls = ViewModelLab.calls(viewModel)
        let count = 0
        for (let index = 0; index < calls.length; ++index)
            count += calls[index] === "inspectAppStorage" ? 1 : 0
        return count
    }

    function test_before_the_first_answer_only_the_note_and_the_buttons_show() {
        const viewModel = ViewModelLab.started({ onboardingCompleted: true })
        const made = section(viewModel)
        compare(measurements(viewModel), 1, "a shown section asks for a measurement")
        verify(!part(made, "storageFigures").visible)
        verify(!part(made, "storageNotice").visible)
        compare(part(made, "storageNote").text,
                "ZIP tạm được dọn sau 7 ngày. Giữ nguyên tệp gốc, ZIP đã xuất và lịch sử hoàn tác. Tạm dừng xuất nếu ZIP tạm vượt 2 GB.")
        for (const name of ["measureButton", "reviewButton", "releaseButton", "revealButton", "releaseCaption"])
            verify(part(made, name).visible, name)
        compare(part(made, "releaseCaption").text, "Chỉ nhả ảnh xem trước và danh sách tệp đang tải trong Kivo.")
    }

    function test_a_measurement_of_an_empty_staging_area_shows_the_three_rows() {
        const viewModel = ViewModelLab.onDisk()
        const made = section(viewModel)
        tryVerify(() => viewModel.appStorage.hasMeasurement, 20000)
        tryCompare(viewModel, "busy", false, 20000)
        verify(part(made, "storageFigures").visible)
        compare(part(part(made, "temporaryRow"), "figureValue").text, Translator.fileText(0))
        compare(part(part(made, "reclaimableRow"), "figureValue").text, Translator.fileText(0))
        verify(part(part(made, "recordsRow"), "figureValue").text !== "")
    }

    function test_reviewing_nothing_opens_an_empty_sheet_that_escape_closes() {
        const viewModel = ViewModelLab.onDisk()
        const made = section(viewModel)
        tryCompare(viewModel, "busy", false, 20000)
        const sheet = part(made, "AppStorageCleanupReview")
        verify(!sheet.visible)

        mouseClick(part(made, "reviewButton"))
        tryVerify(() => viewModel.appStorage.hasReview, 20000)
        tryCompare(viewModel, "busy", false, 20000)
        verify(sheet.visible)
        compare(sheet.width, 610)
        compare(sheet.height, 480)
        const content = part(sheet.contentItem, "reviewContent")
        compare(content.planId, viewModel.appStorage.reviewId)
        compare(part(content, "reviewSummary").text, "0 thư mục tạm · " + Translator.fileText(0))
        compare(part(content, "reviewList").count, 0)
        verify(!part(content, "reviewDeleteButton").enabled)
        compare(part(content, "reviewDeleteWaits").text, "Không có tệp tạm nào để xóa.", "the dimmed button says why")
        verify(part(content, "reviewDeleteWaits").visible)

        sheet.requestActivate()
        tryCompare(sheet, "active", true)
        keyClick(Qt.Key_Escape)
        tryCompare(sheet, "visible", false)
        verify(!viewModel.appStorage.hasReview)
    }

    // What Kivo keeps is listed in the review with its size and why, under the same count the section
    // gives, and the dimmed delete button says why nothing can go.
    function test_a_review_lists_what_it_keeps_with_its_size_and_why() {
        const viewModel = ViewModelLab.onDisk()
        const stage = ViewModelLab.newId()
        ViewModelLab.writeFile(viewModel, "../Kivo/Handoffs/" + stage + "/notes.txt", "mine")
        const made = section(viewModel)
        tryCompare(viewModel, "busy", false, 20000)
        verify(viewModel.appStorage.hasMeasurement)
        compare(viewModel.appStorage.figures.lines, ["1 thư mục tạm được giữ lại để kiểm tra hoặc khôi phục."])
        compare(part(part(made, "temporaryRow"), "figureValue").text, Translator.fileText(4))

        mouseClick(part(made, "reviewButton"))
        tryVerify(() => viewModel.appStorage.hasReview, 20000)
        tryCompare(viewModel, "busy", false, 20000)
        const sheet = part(made, "AppStorageCleanupReview")
        const content = part(sheet.contentItem, "reviewContent")
        compare(part(content, "reviewSummary").text, "0 thư mục tạm · " + Translator.fileText(0))
        const list = part(content, "reviewList")
        compare(list.count, 1)
        const kept = row(viewModel.appStorage.reviewRows, 0)
        compare(kept.title, "Thư mục tạm")
        compare(kept.folder, stage)
        compare(kept.detail, Translator.fileText(4)
                + " · có tệp không do Kivo tạo: hãy mở thư mục dữ liệu Kivo để tự kiểm tra")
        compare(kept.heading, "1 thư mục tạm được giữ lại · " + Translator.fileText(4))
        waitForRendering(list)
        verify(part(list, "reviewKeptHeading").visible)
        verify(part(list, "reviewRowDetail").visible)
        verify(!part(content, "reviewDeleteButton").enabled)
        compare(part(content, "reviewDeleteWaits").text, "Không có tệp tạm nào xóa được: mỗi mục giữ lại có ghi lý do.")
        part(content, "reviewCancelButton").clicked()
        tryCompare(sheet, "visible", false)
    }

    function test_a_review_lists_each_stage_and_deletes_only_its_own_plan() {
        const viewModel = ViewModelLab.started({ onboardingCompleted: true })
        const made = section(viewModel)
        ViewModelLab.answerMeasurement(viewModel, "", 0)
        mouseClick(part(made, "reviewButton"))
        ViewModelLab.answerMeasurement(viewModel, "", 2)
        const sheet = part(made, "AppStorageCleanupReview")
        verify(sheet.visible)
        const content = part(sheet.contentItem, "reviewContent")
        compare(part(content, "reviewSummary").text, "2 thư mục tạm · " + Translator.fileText(2000))
        compare(viewModel.appStorage.reviewRows.count, 2)
        const first = row(viewModel.appStorage.reviewRows, 0)
        const second = row(viewModel.appStorage.reviewRows, 1)
        compare(first.title, "Handoff 0.zip")
        compare(second.folder, "stage 1")
        compare(second.detail, "", "a row that goes has no reason to stay")
        verify(part(content, "reviewDeleteButton").enabled)
        compare(part(content, "reviewDeleteWaits").text, "")

        // A sheet left over from another plan removes nothing.
        viewModel.appStorage.cleanReviewed(ViewModelLab.newId())
        verify(viewModel.appStorage.hasReview)
        verify(!viewModel.busy)

        part(content, "reviewCancelButton").clicked()
        tryCompare(sheet, "visible", false)
        verify(!viewModel.appStorage.hasReview)
    }

    function test_a_failed_measurement_notice_stays_after_a_later_success() {
        const viewModel = ViewModelLab.started({ onboardingCompleted: true })
        const made = section(viewModel)
        const failure = "Temporary storage cannot be inspected safely."
        ViewModelLab.answerMeasurement(viewModel, failure)
        const notice = part(made, "storageNotice")
        verify(notice.visible)
        compare(notice.text, Translator.kivoMessageVietnamese(failure))
        verify(!part(made, "storageFigures").visible, "a failure shows no figures")

        mouseClick(part(made, "measureButton"))
        compare(measurements(viewModel), 2)
        ViewModelLab.answerMeasurement(viewModel, "", 1)
        verify(part(made, "storageFigures").visible)
        verify(notice.visible)
        compare(notice.text, Translator.kivoMessageVietnamese(failure))
    }

    function test_each_showing_of_the_data_tab_asks_for_a_measurement() {
        const viewModel = ViewModelLab.started({ onboardingCompleted: true })
        const view = createTemporaryObject(viewComponent, testCase, { viewModel: viewModel })
        waitForRendering(view)
        compare(measurements(viewModel), 0, "the folders tab measures nothing")
        const tabs = part(view, "tabMenu")
        tabs.activated("data")
        compare(measurements(viewModel), 1)
        ViewModelLab.answerMeasurement(viewModel, "", 0)
        tabs.activated("folders")
        tabs.activated("data")
        compare(measurements(viewModel), 2)
        ViewModelLab.answerMeasurement(viewModel, "", 0)
        verify(part(view, "storageFigures").visible)
    }
}
