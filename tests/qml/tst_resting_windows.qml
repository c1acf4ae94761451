import QtQuick
import QtTest
import Kivo
import KivoTesting

// Nothing animates where nobody sees it: a window that is hidden (never shown yet, or closed) and a
// part of a page that is not shown run no animation, so the interface thread sleeps. Counted as the
// timer events the interface thread receives over a second: an animation running anywhere keeps the
// animation clock ticking sixty times a second.
TestCase {
    id: testCase

    name: "RestingWindows"
    when: windowShown
    visible: true
    width: 400
    height: 300

    // A second's wake-ups of a thread at rest: a few timers of its own (a thumbnail's short wait, the
    // engine's answers) and nothing that repeats.
    readonly property int restingWakes: 6

    WakeCounter {
        id: wakes
    }

    Component {
        id: indicatorWindow
        Window {
            property alias part: part
            property alias indicator: indicator

            width: 200
            height: 200

            Item {
                id: part
                anchors.fill: parent

                KivoBusyIndicator {
                    id: indicator
                    running: true
                }
            }
        }
    }

    Component {
        id: detailsWindow
        DetailsWindow {
            visible: false
            defaults: ViewModelLab.desktop.defaults
            notifications: ViewModelLab.desktop.notifications
            backgroundMode: ViewModelLab.desktop.backgroundMode
            desktopCompanion: ViewModelLab.desktop.desktopCompanion
            shell: ShellRequests {}
        }
    }

    function cleanup() {
        Platform.reduceMotion = false
    }

    function wakesOver(ms: int): int {
        wakes.reset()
        wait(ms)
        return wakes.timerEvents()
    }

    function test_busy_indicator_data() {
        return [
            { tag: "in a window never shown", shown: false, partShown: true, closed: false, turns: false },
            { tag: "in a window shown", shown: true, partShown: true, closed: false, turns: true },
            { tag: "in a window shown, then closed", shown: true, partShown: true, closed: true, turns: false },
            { tag: "in a part of the page not shown", shown: true, partShown: false, closed: false, turns: false }
        ]
    }

    function test_busy_indicator(data) {
        const window = createTemporaryObject(indicatorWindow, testCase, { visible: data.shown })
        verify(window)
        window.part.visible = data.partShown
        if (data.shown)
            waitForRendering(window.contentItem)
        if (data.closed)
            window.close()
        const count = wakesOver(1000)
        if (data.turns)
            verify(count >= 20, count + " wake-ups: the indicator turns where it is seen")
        else
            verify(count <= restingWakes, count + " wake-ups in a second")
        compare(window.indicator.turning, data.turns)
    }

    // The main window of a background start, never shown, or closed after showing: its page holds
    // pictures waiting for their thumbnails, on the overview (the waiting files' cards) or restored to
    // the studio's renaming tool (a picture for each of the project's files), with the engine at work
    // on its first scan as it comes up.
    function test_main_window_at_rest_data() {
        return [
            { tag: "never shown, overview", page: "Overview", section: "", shownFirst: false },
            { tag: "never shown, renaming tool", page: "Studio", section: "Batch Rename", shownFirst: false },
            { tag: "closed, overview", page: "Overview", section: "", shownFirst: true },
            { tag: "closed, renaming tool", page: "Studio", section: "Batch Rename", shownFirst: true }
        ]
    }

    function test_main_window_at_rest(data) {
        const model = ViewModelLab.onDisk({ files: ["brief.txt"], projects: ["Alpha"] })
        for (let i = 0; i < 4; ++i) {
            ViewModelLab.writePicture(model, "Inbox/photo " + i + ".png", "PNG", 640, 480, 3600)
            ViewModelLab.writePicture(model, "Projects/Alpha/Export/cover " + i + ".png", "PNG", 640, 480, 3600)
        }
        model.scan()
        tryCompare(model, "busy", false, 20000)
        tryVerify(() => model.projectList.count > 0, 20000)
        if (data.section !== "") {
            model.studioProjectIDText = model.projectList.get(0).id
            model.studioSectionName = data.section
        }
        model.navigation.pageName = data.page
        const window = createTemporaryObject(detailsWindow, testCase, { viewModel: model })
        verify(window)
        if (data.shownFirst) {
            window.show()
            waitForRendering(window.contentItem)
            const pages = findChild(window, "pages")
            tryVerify(() => pages.currentItem && pages.currentItem.item && !pages.busy, 20000)
            wait(500)
            window.close()
        }
        // What the window's making and the engine's answers set off has run its course.
        tryCompare(model, "busy", false, 20000)
        wait(1000)
        const count = wakesOver(1000)
        verify(count <= restingWakes, count + " wake-ups in a second")
    }
}
