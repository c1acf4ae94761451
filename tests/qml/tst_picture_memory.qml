import QtQuick
import QtTest
import Kivo
import KivoTesting

// A picture costs the memory of what is shown of it, whatever its file's size, and gives it back when
// it goes: a poster of a gigabyte picked as an own sticker, and a gigabyte that holds no picture
// picked three times and refused, leave the program near the size it had, and once the stickers are
// removed and the sheet is closed it comes back down to it. Over the real engine on a temporary
// project home.
TestCase {
    id: testCase

    name: "PictureMemory"
    when: windowShown
    visible: true
    width: 960
    height: 720

    Component {
        id: sheetComponent
        FolderStickerStudioSheet {}
    }

    readonly property double gigabyte: 1024 * 1024 * 1024

    function child(parent, name) {
        const found = findChild(parent, name)
        verify(found, name)
        return found
    }

    function test_a_gigabyte_picture_costs_what_is_shown_of_it_and_is_given_back() {
        Platform.reduceMotion = true
        const model = ViewModelLab.onDisk()
        const id = ViewModelLab.addProject(model, "Atlas", [])
        tryCompare(model, "busy", false, 20000)
        // An 8000 × 8000 poster followed by zeros its reader never comes to, and a gigabyte that holds
        // no picture: both sparse, so the sizes are real and the disk stays empty.
        const poster = ViewModelLab.writeLargePicture(model, "poster.png", 8000, 8000)
        ViewModelLab.lengthenFile(poster, gigabyte)
        ViewModelLab.writeFile(model, "nothing.png", "no picture here")
        const nothing = ViewModelLab.folder(model) + "/nothing.png"
        ViewModelLab.lengthenFile(nothing, gigabyte)

        const sheet = createTemporaryObject(sheetComponent, testCase, { viewModel: model, project: { id: id } })
        sheet.show()
        tryVerify(() => sheet.studio !== null, 20000)
        const studio = sheet.studio
        studio.activeTab = "Ảnh riêng"
        waitForRendering(sheet.contentItem)
        const upload = child(sheet.contentItem, "uploadSticker")
        const wait = child(sheet.contentItem, "pictureWait")
        const pick = path => {
            tryCompare(wait, "visible", false, 20000)
            ViewModelLab.answerImagePanel(model, path)
            mouseClick(upload)
            tryCompare(studio.pictureLoad, "loading", false, 120000)
        }

        const before = ViewModelLab.residentMiB()
        verify(ViewModelLab.resetResidentPeak(), "the peak can be measured")
        pick(poster)
        compare(studio.canvas.stickers.count, 1)
        tryCompare(child(sheet.contentItem, "stickerPainting"), "kind", "picture")
        verify(studio.canvas.stickers.get(0).customImageData.byteLength < 16 * 1024 * 1024,
               "the poster is kept at the size it is drawn")
        for (let i = 0; i < 3; ++i) {
            pick(nothing)
            compare(child(sheet.contentItem, "noticeText").text,
                    "Không đọc được ảnh “nothing.png”: tệp hỏng hoặc không phải ảnh.")
        }
        compare(studio.canvas.stickers.count, 1)
        const peak = ViewModelLab.residentPeakMiB()
        verify(peak - before < 128, "the picks took " + (peak - before) + " MiB at their peak")

        tryCompare(wait, "visible", false, 20000)
        mouseClick(child(sheet.contentItem, "clearButton"))
        tryCompare(studio.canvas.stickers, "count", 0)
        sheet.close()
        tryVerify(() => !sheet.visible)
        tryVerify(() => ViewModelLab.residentMiB() - before < 32, 20000,
                  "what the picture took is given back: " + (ViewModelLab.residentMiB() - before) + " MiB")
        Platform.reduceMotion = false
    }
}
