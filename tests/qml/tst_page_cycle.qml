import QtQuick
import QtTest
import Kivo
import KivoTesting

// The main window over the real engine on temporary folders, its pages switched quickly from the
// moment it shows, while the engine's first answers, the thumbnails and the project peeks are still
// on their way: every page, then each project opened from its tile and every tool of the studio for
// it, and back. Each switch waits only until the new page has been made (or not at all), so the old
// page goes while its own loads and requests are still pending. Run under the sanitizers, a page
// that is used after it went shows here even when it would not crash.
TestCase {
    id: testCase

    name: "PageCycle"
    when: windowShown
    visible: true
    width: 1100
    height: 780

    Component {
        id: windowComponent
        MainWindow {
            defaults: ViewModelLab.desktop.defaults
            notifications: ViewModelLab.desktop.notifications
            backgroundMode: ViewModelLab.desktop.backgroundMode
            desktopCompanion: ViewModelLab.desktop.desktopCompanion
            width: 1100
            height: 780
        }
    }

    readonly property var pageOrder: ["Overview", "Projects", "Studio", "Companion", "History", "Settings"]
    readonly property var tools: ["Timeline", "Subjob Groups", "Sessions", "Versions", "References", "Delivery",
        "Rules", "Batch Rename", "Forgotten", "AI Suggestions", "Duplicates"]

    function cleanup() {
        Platform.reduceMotion = false
    }

    // A user with waiting files (pictures among them, some of which are no pictures at all) and two
    // projects holding files, started as the application starts: the window shows at once.
    function started() {
        const model = ViewModelLab.onDisk({ files: ["brief.txt", "broken.png", "notes.pdf", "clip.mp4"],
                                            projects: ["Alpha", "Beta"] })
        for (let i = 0; i < 3; ++i)
            ViewModelLab.writePicture(model, "Inbox/photo " + i + ".png", "PNG", 640, 480, 3600)
        ViewModelLab.writePicture(model, "Inbox/scan.pdf", "PDF", 200, 300, 3600)
        for (const project of ["Alpha", "Beta"]) {
            ViewModelLab.writePicture(model, "Projects/" + project + "/Export/cover.png", "PNG", 800, 600, 3600)
            ViewModelLab.writePicture(model, "Projects/" + project + "/Export/cover copy.png", "PNG", 800, 600, 3600)
            ViewModelLab.writeFile(model, "Projects/" + project + "/brief.txt", "", 3600)
        }
        const window = createTemporaryObject(windowComponent, testCase, { viewModel: model })
        verify(window)
        return { model: model, window: window, pages: findChild(window, "pages") }
    }

    // Waits as the switch asks: "made" until the page host shows a view (the transition may still
    // run), "none" not at all.
    function settle(run, how) {
        if (how === "made")
            tryVerify(() => run.pages.currentItem && run.pages.currentItem.item, 20000, "a view is shown")
    }

    function show(run, page, how) {
        run.model.navigation.pageName = page
        settle(run, how)
    }

    // Opens the project from its tile on the projects page, as a click does. The click waits for the
    // page's transition: until then the page going out lies over the new one and takes it.
    function openFromTile(run, projectName) {
        run.model.navigation.pageName = "Projects"
        let tile = null
        tryVerify(() => {
            const view = run.pages.currentItem ? run.pages.currentItem.item : null
            if (!view || view.objectName !== "ProjectsView")
                return false
            for (let i = 0; i < view.grid.count; ++i) {
                const cell = view.grid.itemAtIndex(i)
                if (cell && cell.name === projectName)
                    tile = findChild(cell, "tile:" + projectName)
            }
            return tile !== null && tile.enabled && !run.pages.busy
        }, 20000, "a tile for " + projectName)
        mouseClick(tile)
        compare(run.model.navigation.pageName, "Studio")
    }

    function test_quick_switches_data() {
        return [
            { tag: "each page made, with motion", how: "made", reduceMotion: false },
            { tag: "each page made, without motion", how: "made", reduceMotion: true },
            { tag: "no wait, with motion", how: "none", reduceMotion: false }
        ]
    }

    function test_quick_switches(data) {
        Platform.reduceMotion = data.reduceMotion
        const run = started()
        for (let round = 0; round < 2; ++round) {
            for (const page of pageOrder)
                show(run, page, data.how)
            for (const project of ["Alpha", "Beta"]) {
                openFromTile(run, project)
                for (const tool of tools) {
                    run.model.studioSectionName = tool
                    settle(run, data.how)
                }
                show(run, "Overview", data.how)
            }
        }
        // The window is still whole: the last page shows and the engine answers.
        tryVerify(() => run.pages.currentItem && run.pages.currentItem.item
                  && run.pages.currentItem.item.objectName === "OverviewView", 20000)
        tryCompare(run.pages, "busy", false, 20000)
        tryCompare(run.model, "busy", false, 20000)
        run.model.scan()
        tryCompare(run.model, "busy", false, 20000)
        verify(run.model.engineRunning)
    }

    // The page hosts the stack holds and how many of them still hold a view.
    function hostsOf(run) {
        const counted = { all: 0, withView: 0 }
        for (let i = 0; i < run.pages.children.length; ++i) {
            const host = run.pages.children[i] as PageHost
            if (host) {
                ++counted.all
                if (host.item !== null)
                    ++counted.withView
            }
        }
        return counted
    }

    // Switched faster than a transition lasts, the stack would delete no replaced page until the
    // switching stopped; each page gone gives up its view at once instead, the shown one and at most
    // the one still fading out keep theirs, and the hosts themselves go once the switching ends.
    function test_pages_switched_without_a_pause_keep_no_views_of_pages_gone() {
        const run = started()
        tryVerify(() => run.pages.currentItem && run.pages.currentItem.item, 20000, "the first page")
        for (let round = 0; round < 3; ++round) {
            for (const page of pageOrder) {
                run.model.navigation.pageName = page
                // Each page is made before the last one's transition has ended.
                tryVerify(() => run.pages.currentItem.page === page, 20000, page)
                const hosts = hostsOf(run)
                verify(hosts.withView <= 2, page + ": " + hosts.withView + " hosts with a view")
            }
        }
        tryCompare(run.pages, "busy", false, 20000)
        wait(0)
        compare(hostsOf(run).all, 1)
        compare(run.pages.currentItem.item.objectName, "SettingsView")
    }

    // Clicks made while a page was being made are read one after another once it is done: of the
    // pages they ask for, only the last one is made, and the window shows it.
    function test_pages_asked_for_before_the_window_could_follow_are_not_made() {
        const run = started()
        tryVerify(() => run.pages.currentItem && run.pages.currentItem.item, 20000, "the first page")
        tryCompare(run.pages, "busy", false, 20000)
        let made = 0
        const count = () => ++made
        run.pages.currentItemChanged.connect(count)
        for (const page of ["Projects", "Studio", "Companion", "History"])
            run.model.navigation.pageName = page
        tryVerify(() => run.pages.currentItem.item && run.pages.currentItem.item.objectName === "HistoryView", 20000)
        tryCompare(run.pages, "busy", false, 20000)
        run.pages.currentItemChanged.disconnect(count)
        compare(made, 1, "only the last page asked for was made")
    }
}
