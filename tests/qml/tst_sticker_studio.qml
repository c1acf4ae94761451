import QtQuick
import QtTest
import Kivo
import KivoTesting

TestCase {
    id: testCase

    name: "StickerStudio"

    Component {
        id: studioComponent
        StickerStudio {}
    }
    SignalSpy {
        id: closing
        signalName: "closeRequested"
    }

    function test_views_bind_to_one_studio() {
        const model = ViewModelLab.started()
        const row = ViewModelLab.projectRow(model)
        const studio = createTemporaryObject(studioComponent, testCase, { viewModel: model })
        closing.clear()
        closing.target = studio
        studio.startWithProject(row.id)
        compare(closing.count, 0)
        compare(studio.projectId, row.id)
        compare(studio.projectName, row.name)
        compare(studio.cover.folderSkin, "classic")
        compare(studio.activeTab, "Nhãn & Washi")
        compare(studio.cover.folderSkinOptions.length, 14)
        compare(studio.cover.folderSkinOptions[13].id, "custom")
        compare(studio.stickerTabs[6].label, "Tech & Art")
        compare(studio.emoji.vibeEmojis.length, 18)

        studio.randomizeStickers()
        verify(studio.canvas.stickers.count === 2 || studio.canvas.stickers.count === 3)
        compare(studio.canvas.selectedStickerId, studio.canvas.stickers.get(0).id)
        verify(studio.canvas.stickers.get(0).badgeText === undefined)
        studio.activeTab = "Polaroid"
        compare(studio.activeTab, "Polaroid")
        studio.clearStickers()
        compare(studio.canvas.stickers.count, 0)
        compare(studio.canvas.selectedStickerId, "")
    }

    function test_an_unknown_project_closes_the_sheet() {
        const studio = createTemporaryObject(studioComponent, testCase, { viewModel: ViewModelLab.started() })
        closing.clear()
        closing.target = studio
        studio.startWithProject(ViewModelLab.newId())
        compare(closing.count, 1)
    }
}
