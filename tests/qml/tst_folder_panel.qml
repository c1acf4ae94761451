import QtQuick
import QtTest
import Kivo
import KivoTesting

// The application's own folder panel, answered as the user would, over the real engine: it opens in
// the home folder (or in the grant's folder when choosing that grant again), and it grants the folder
// that is open unless the user marked one in it, naming that folder before the button is pressed.
// Picking a picture, the same panel lists the pictures with their sizes and cuts long names.
TestCase {
    id: testCase

    name: "FolderPanel"
    when: windowShown
    visible: true
    width: 1100
    height: 800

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
    Component {
        id: imagePanelComponent
        ImagePanel {
            reply: PanelAnswer {}
        }
    }
    SignalSpy {
        id: panelAccepted
        signalName: "accepted"
    }
    Component {
        id: projectEditorComponent
        ProjectEditor {}
    }
    Component {
        id: settingsComponent
        SettingsView {
            defaults: ViewModelLab.desktop.defaults
            backgroundMode: ViewModelLab.desktop.backgroundMode
            width: 620
            height: 780
        }
    }

    // The view that asks for a folder waits until the panel is answered, so the test answers it from
    // here, as soon as it is open: `drive` gets the panel. A panel the driving leaves open is
    // cancelled, so that a failed check never leaves the view waiting; the failure is the test's
    // once the view has its answer.
    Timer {
        id: panelDriver

        property var drive: null
        property bool drove: false
        property var failure: null
        property string panelName: "folderPanel"
        property var host: null

        interval: 10
        repeat: true
        onTriggered: {
            const panel = testCase.findChild(host || testCase.Window.window, panelName)
            if (!panel || !panel.opened)
                return
            stop()
            drove = true
            try {
                drive(panel)
            } catch (failure) {
                panelDriver.failure = failure
            } finally {
                if (!panel.answered)
                    panel.reject()
            }
        }
    }

    // Presses `button`, which shows the panel (the folder panel, or the one named `panelName` over the
    // window `host`), and answers it with `drive`.
    function answerPanelOf(button, drive, panelName, host) {
        panelDriver.panelName = panelName || "folderPanel"
        panelDriver.host = host || null
        panelDriver.drive = drive
        panelDriver.drove = false
        panelDriver.failure = null
        panelDriver.start()
        mouseClick(button)
        panelDriver.stop()
        if (panelDriver.failure !== null)
            throw panelDriver.failure
        verify(panelDriver.drove, "the panel was shown")
    }

    function cleanup() {
        Platform.reduceMotion = false
        panelDriver.stop()
    }

    function idle(viewModel) {
        tryCompare(viewModel, "busy", false, 20000)
    }

    function settingsWith(extra) {
        return Object.assign({ thresholds: { ready: 90, probably: 70 }, dryRun: true, debug: false,
                               groupBySubjob: true }, extra)
    }

    // A home folder with a workspace of two projects, each with its category folders.
    function makeHome(viewModel) {
        for (const project of ["Bookstore Rebrand", "Cafe Menu"]) {
            for (const category of ["Working", "Export", "Reference", "Assets"])
                ViewModelLab.writeFile(viewModel, "Workspace/Dự án/" + project + "/" + category + "/.keep")
        }
        ViewModelLab.writeFile(viewModel, "Workspace/Khác/.keep")
        ViewModelLab.writeFile(viewModel, "Downloads/.keep")
        return ViewModelLab.folder(viewModel)
    }

    function rows(panel) {
        const list = findChild(panel.contentItem, "folderList")
        const found = []
        const children = list.contentItem.children
        for (let index = 0; index < children.length; ++index) {
            if (children[index].objectName === "folderRow" && children[index].visible)
                found.push(children[index])
        }
        return found.sort((a, b) => a.y - b.y)
    }
    function rowNamed(panel, name) {
        let row = null
        tryVerify(() => (row = rows(panel).find(candidate => candidate.fileName === name)) !== undefined,
                  20000, name + " is listed")
        return row
    }
    function marked(panel) {
        return rows(panel).filter(row => row.marked).map(row => row.fileName)
    }
    function chosenLine(panel) {
        return findChild(panel.contentItem, "chosenFolder").text
    }
    function openFolder(panel) {
        return findChild(panel.contentItem, "openFolder").text
    }
    // Opens the listed folder `name` with a double click, and waits until its folders are listed.
    function descend(panel, name, path) {
        mouseDoubleClickSequence(rowNamed(panel, name))
        tryCompare(panel, "selectedPath", path)
        compare(openFolder(panel), path)
    }
    function press(panel, name) {
        const button = findChild(panel.contentItem, name)
        verify(button.visible && button.enabled, name)
        mouseClick(button)
    }

    function onboardingFolders(viewModel) {
        const window = createTemporaryObject(windowComponent, testCase, { viewModel: viewModel })
        verify(window)
        // The window scans as it is shown; the page rests in place after that.
        const pages = findChild(window, "pages")
        tryCompare(pages, "busy", false, 20000)
        idle(viewModel)
        const view = pages.currentItem.item
        compare(view.objectName, "OnboardingView", "the first run shows the onboarding")
        const steps = findChild(view, "steps")
        for (let step = 1; step <= 2; ++step) {
            mouseClick(findChild(view, "primaryButton"))
            tryCompare(view, "step", step)
            tryCompare(steps, "busy", false, 20000)
        }
        return view
    }
    function chooseButton(view, card) {
        return findChild(findChild(view, card), "chooseButton")
    }

    function projectNames(viewModel) {
        return ViewModelLab.stateDocument(viewModel).projects.map(project => project.name).sort()
    }
    function grantsOf(viewModel, role) {
        return ViewModelLab.stateDocument(viewModel).grants.filter(grant => grant.role === role)
    }

    function test_the_open_folder_is_granted_after_descending_into_it() {
        const viewModel = ViewModelLab.onDisk({ folderPanel: testCase.Window.window })
        const home = makeHome(viewModel)
        Platform.reduceMotion = true
        const view = onboardingFolders(viewModel)

        answerPanelOf(chooseButton(view, "projectHomeCard"), panel => {
            compare(panel.title, "Kivo chỉ truy cập thư mục bạn chọn. Hãy dùng thư mục mẫu để thử trước.")
            compare(findChild(panel.contentItem, "acceptButton").text, "Chọn thư mục dự án")
            compare(openFolder(panel), home, "the panel opens in the home folder")
            compare(chosenLine(panel), home)

            descend(panel, "Workspace", home + "/Workspace")
            descend(panel, "Dự án", home + "/Workspace/Dự án")
            rowNamed(panel, "Bookstore Rebrand")
            compare(rows(panel).map(row => row.fileName), ["Bookstore Rebrand", "Cafe Menu"])
            compare(marked(panel), [], "opening a folder marks none of its folders")
            compare(chosenLine(panel), home + "/Workspace/Dự án")
            press(panel, "acceptButton")
        })
        idle(viewModel)

        const homes = grantsOf(viewModel, "projectHome")
        compare(homes.length, 1)
        compare(homes[0].displayPath, home + "/Workspace/Dự án")
        compare(projectNames(viewModel), ["Bookstore Rebrand", "Cafe Menu"],
                "the projects are the open folder's, not the categories of one of them")
        verify(!viewModel.error.shown)
    }

    function test_a_marked_folder_is_granted_and_named_before_the_button() {
        const viewModel = ViewModelLab.onDisk({ folderPanel: testCase.Window.window })
        const home = makeHome(viewModel)
        Platform.reduceMotion = true
        const view = onboardingFolders(viewModel)

        answerPanelOf(chooseButton(view, "watchCard"), panel => {
            compare(findChild(panel.contentItem, "acceptButton").text, "Theo dõi thư mục")
            descend(panel, "Workspace", home + "/Workspace")

            // A click marks a folder, a second click lets it go, a click beside the rows too.
            mouseClick(rowNamed(panel, "Khác"))
            compare(marked(panel), ["Khác"])
            compare(chosenLine(panel), home + "/Workspace/Khác")
            mouseClick(rowNamed(panel, "Khác"))
            compare(marked(panel), [])
            compare(chosenLine(panel), home + "/Workspace")
            mouseClick(rowNamed(panel, "Dự án"))
            compare(chosenLine(panel), home + "/Workspace/Dự án")
            const list = findChild(panel.contentItem, "folderList")
            mouseClick(list, list.width / 2, list.height - 4)
            compare(marked(panel), [])
            compare(chosenLine(panel), home + "/Workspace")

            // Up and home open those folders, with nothing marked.
            mouseClick(rowNamed(panel, "Khác"))
            press(panel, "upButton")
            tryCompare(panel, "selectedPath", home)
            rowNamed(panel, "Downloads")
            compare(marked(panel), [])
            descend(panel, "Workspace", home + "/Workspace")
            press(panel, "homeButton")
            tryCompare(panel, "selectedPath", home)

            mouseClick(rowNamed(panel, "Downloads"))
            compare(chosenLine(panel), home + "/Downloads")
            press(panel, "acceptButton")
        })
        idle(viewModel)

        const watched = grantsOf(viewModel, "watch")
        compare(watched.map(grant => grant.displayPath), [home + "/Downloads"])
    }

    function test_choosing_a_grant_again_opens_in_its_folder_and_keeps_its_id() {
        const viewModel = ViewModelLab.onDisk({
            folderPanel: testCase.Window.window,
            state: { settings: settingsWith({ onboardingCompleted: true }) }
        })
        const home = makeHome(viewModel)
        const settings = createTemporaryObject(settingsComponent, testCase, { viewModel: viewModel })
        verify(settings)
        Platform.reduceMotion = true

        // The wrong folder first: a project of the workspace, whose category folders become projects.
        answerPanelOf(findChild(settings, "addProjectHomeButton"), panel => {
            compare(openFolder(panel), home)
            descend(panel, "Workspace", home + "/Workspace")
            descend(panel, "Dự án", home + "/Workspace/Dự án")
            descend(panel, "Bookstore Rebrand", home + "/Workspace/Dự án/Bookstore Rebrand")
            press(panel, "acceptButton")
        })
        idle(viewModel)
        const wrong = grantsOf(viewModel, "projectHome")[0]
        compare(wrong.displayPath, home + "/Workspace/Dự án/Bookstore Rebrand")
        compare(projectNames(viewModel), ["Assets", "Export", "Reference", "Working"])

        const row = findChild(settings, "projectHomesSection")
        let again = null
        tryVerify(() => (again = findChild(row, "chooseAgainButton")) !== null, 20000)
        findChild(row, "grantDisclosure").expanded = true
        waitForRendering(settings)

        // Cancelled: nothing changes.
        const before = JSON.stringify(ViewModelLab.stateDocument(viewModel))
        answerPanelOf(again, panel => {
            compare(openFolder(panel), wrong.displayPath, "the panel opens in the grant's folder")
            keyClick(Qt.Key_Escape)
            tryCompare(panel, "answered", true)
        })
        idle(viewModel)
        compare(JSON.stringify(ViewModelLab.stateDocument(viewModel)), before)

        answerPanelOf(again, panel => {
            compare(openFolder(panel), wrong.displayPath)
            press(panel, "upButton")
            tryCompare(panel, "selectedPath", home + "/Workspace/Dự án")
            press(panel, "acceptButton")
        })
        idle(viewModel)
        const homes = grantsOf(viewModel, "projectHome")
        compare(homes.length, 1)
        compare(homes[0].id, wrong.id, "the grant keeps its id")
        compare(homes[0].displayPath, home + "/Workspace/Dự án")
        verify(projectNames(viewModel).includes("Cafe Menu"))
    }

    function fileRows(panel) {
        const list = findChild(panel.contentItem, "folderList")
        const found = []
        const children = list.contentItem.children
        for (let index = 0; index < children.length; ++index) {
            if (children[index].objectName === "fileRow" && children[index].visible)
                found.push(children[index])
        }
        return found.sort((a, b) => a.y - b.y)
    }

    // The picture panel: the folders to go through, then the pictures its filter takes (no other
    // file), each with its size as the rest of the interface writes it; a name too long for its row
    // is cut in the middle, beside its size. The default button waits for a marked picture; a click
    // on a folder opens it, a double click on a picture chooses it.
    function test_the_picture_panel_lists_pictures_with_their_sizes_and_cuts_long_names() {
        const viewModel = ViewModelLab.onDisk()
        const longName = "bookstore-rebrand-" + "poster-".repeat(24) + "final.png"
        ViewModelLab.writeFile(viewModel, "Pictures/" + longName, "x".repeat(3000))
        ViewModelLab.writeFile(viewModel, "Pictures/notes.txt")
        ViewModelLab.writeFile(viewModel, "Pictures/Cũ/.keep")
        ViewModelLab.writePicture(viewModel, "Pictures/Cũ/cover.PNG", "PNG", 40, 30)
        const pictures = ViewModelLab.folder(viewModel) + "/Pictures"
        const panel = createTemporaryObject(imagePanelComponent, testCase, {
            parentWindow: testCase.Window.window, currentFolder: "file://" + pictures,
            acceptLabel: "Chọn ảnh", nameFilters: ["Ảnh (*.png *.PNG)", "JPEG (*.jpg)"] })
        panelAccepted.target = panel
        panelAccepted.clear()
        panel.open()
        tryCompare(panel, "opened", true)

        rowNamed(panel, "Cũ")
        tryCompare(fileRows(panel), "length", 1, 20000)
        const row = fileRows(panel)[0]
        compare(row.fileName, longName)
        const name = findChild(row, "rowName")
        const size = findChild(row, "rowSize")
        compare(size.text, Translator.fileText(3000))
        verify(size.text.indexOf("KiB") < 0, size.text)
        verify(name.shownText !== name.text, "the long name is cut")
        const nameFrame = name.mapToItem(row, 0, 0, name.width, name.height)
        const sizeFrame = size.mapToItem(row, 0, 0, size.width, size.height)
        verify(nameFrame.x + nameFrame.width <= sizeFrame.x && sizeFrame.x + sizeFrame.width <= row.width,
               "the name, then its size, inside the row")

        const accept = findChild(panel.contentItem, "acceptButton")
        compare(accept.text, "Chọn ảnh")
        compare(accept.enabled, false, "nothing marked, nothing to choose")
        mouseClick(row)
        compare(panel.selectedPath, pictures + "/" + longName)
        compare(chosenLine(panel), pictures + "/" + longName)
        compare(accept.enabled, true)

        mouseClick(rowNamed(panel, "Cũ"))
        tryCompare(panel, "currentFolder", "file://" + pictures + "/Cũ")
        compare(accept.enabled, false, "opening a folder lets the marked picture go")
        tryVerify(() => fileRows(panel).map(file => file.fileName).join() === "cover.PNG", 20000, "the folder's picture")
        mouseDoubleClickSequence(fileRows(panel)[0])
        compare(panelAccepted.count, 1)
        compare(panel.result, 1)
        compare(panel.selectedPath, pictures + "/Cũ/cover.PNG")
    }

    // The picture panel over the real view model, as the project editor's "Chọn ảnh" shows it. A
    // double click on a folder opens it on its first click, and its second click lands on whatever the
    // opened folder lists under the pointer: that picture is not chosen, nor a folder there opened.
    // Home goes back to the folder the panel opened in, from wherever the user went; a picture's own
    // double click chooses it.
    function test_a_double_click_on_a_folder_opens_it_and_chooses_nothing() {
        const viewModel = ViewModelLab.onDisk({ imagePanel: testCase.Window.window })
        const id = ViewModelLab.addProject(viewModel, "Alpha", [])
        const home = ViewModelLab.folder(viewModel)
        // Each folder's first row is what the pointer rests on after its first click.
        ViewModelLab.writePicture(viewModel, "Downloads/banner-tet_final.png", "PNG", 40, 30)
        ViewModelLab.writePicture(viewModel, "Downloads/poster.png", "PNG", 40, 30)
        ViewModelLab.writeFile(viewModel, "Ảnh/Cũ/Sâu hơn/.keep")
        ViewModelLab.writePicture(viewModel, "Ảnh/Cũ/logo.png", "PNG", 40, 30)
        const sheet = createTemporaryObject(projectEditorComponent, testCase, { viewModel: viewModel, projectId: id })
        verify(sheet)
        sheet.show()
        tryCompare(sheet, "visible", true)
        waitForRendering(sheet.contentItem)
        const chooseArtwork = findChild(sheet.contentItem, "chooseArtwork")
        const scroller = findChild(sheet.contentItem, "scroller")
        scroller.contentY = Math.max(0, Math.min(chooseArtwork.mapToItem(scroller.contentItem, 0, 0).y - 20,
                                                 scroller.contentHeight - scroller.height))

        answerPanelOf(chooseArtwork, panel => {
            compare(openFolder(panel), home, "the panel opens in the home folder")
            const accept = findChild(panel.contentItem, "acceptButton")

            // The second press comes once the opened folder's pictures are listed, onto whatever row lies
            // under the pointer then.
            const downloads = "file://" + home + "/Downloads"
            verify(ViewModelLab.doubleClickOnceShown(rowNamed(panel, "Downloads"),
                                                     () => String(panel.currentFolder) === downloads && fileRows(panel).length === 2),
                   "the folder's pictures")
            compare(panel.answered, false, "opening a folder chooses nothing")
            compare(panel.selectedPath, "")
            compare(accept.enabled, false)

            press(panel, "homeButton")
            tryCompare(panel, "currentFolder", "file://" + home)
            compare(openFolder(panel), home, "home is the folder the panel opened in")
            mouseClick(rowNamed(panel, "Ảnh"))
            tryCompare(panel, "currentFolder", "file://" + home + "/Ảnh")
            verify(ViewModelLab.doubleClickOnceShown(rowNamed(panel, "Cũ"),
                                                     () => rows(panel).some(row => row.fileName === "Sâu hơn")),
                   "the opened folder's folders")
            compare(panel.currentFolder, "file://" + home + "/Ảnh/Cũ")
            compare(openFolder(panel), home + "/Ảnh/Cũ", "the folder under the second click stays closed")
            press(panel, "homeButton")
            tryCompare(panel, "currentFolder", "file://" + home)

            mouseClick(rowNamed(panel, "Downloads"))
            tryVerify(() => fileRows(panel).length === 2, 20000, "the folder's pictures")
            const poster = fileRows(panel).find(row => row.fileName === "poster.png")
            verify(ViewModelLab.doubleClickOnceShown(poster, () => poster.marked), "the picture marked")
            compare(panel.answered, true, "a picture's own double click chooses it")
            compare(panel.result, 1)
            compare(panel.selectedPath, home + "/Downloads/poster.png")
        }, "imagePanel", sheet)
        tryCompare(sheet.editor, "hasArtwork", true, 20000)
    }
}
