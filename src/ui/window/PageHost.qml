import QtQuick
import Kivo

// What the detail column shows for one page: the start-up failure when there is one, nothing until
// the engine's first snapshot says whether the onboarding was completed, then the first-run
// onboarding until it is completed, otherwise the page. The page is fixed when the host is made (a
// page change makes a new host); the gates follow the view model, and every change of what is shown
// makes a fresh view. A host the stack lets go of while pages still change gives up its view at once
// (`release`).
Loader {
    id: root

    required property KivoViewModel viewModel
    required property UserDefaults defaults
    required property BackgroundMode backgroundMode
    required property DesktopCompanionController desktopCompanion
    // The raw value of the page this host stands for.
    required property string page

    readonly property string shown: viewModel.startupFailure.shown ? "StartupFailureView.qml"
                                  : !viewModel.hasSnapshot ? ""
                                  : !viewModel.onboardingCompleted ? "../settings/OnboardingView.qml"
                                  : pageView
    // The view the page itself is shown in.
    readonly property string pageView: page === "Overview" ? "../sorting/OverviewView.qml"
                                     : page === "Match" ? "../sorting/MatchView.qml"
                                     : page === "Projects" ? "../projects/ProjectsView.qml"
                                     : page === "Studio" ? "../studio/StudioView.qml"
                                     : page === "Companion" ? "../companion/CompanionMascotPageView.qml"
                                     : page === "History" ? "../history/HistoryView.qml"
                                     : "../settings/SettingsView.qml"
    // Made while the engine's first snapshot is still awaited, the host has the page's view read on
    // Qt's loading thread meanwhile: the view is then made as soon as the snapshot comes, without
    // waiting to be read. Let go once something is shown.
    property Component readAhead: null
    // The desktop objects each view shows, handed to it with the view model.
    readonly property var desktopParts: ({
        "../settings/OnboardingView.qml": ["defaults"],
        "../sorting/OverviewView.qml": ["defaults"],
        "../sorting/MatchView.qml": ["defaults"],
        "../companion/CompanionMascotPageView.qml": ["defaults", "backgroundMode", "desktopCompanion"],
        "../history/HistoryView.qml": ["defaults"],
        "../settings/SettingsView.qml": ["defaults", "backgroundMode"]
    })

    // Set once the view has been given up: the host shows nothing more.
    property bool released: false

    function show() {
        if (released)
            return
        const wanted = shown === "" ? "" : Qt.resolvedUrl(shown)
        // Asked twice for the same view as the host is made (its page comes with the stack's
        // initial properties, after the first evaluation of `shown`): a second copy would be made
        // for nothing, and one that takes something once from the view model (the settings' group
        // asked for) would find it gone.
        if (String(source) === String(wanted))
            return
        if (wanted === "") {
            source = ""
        } else {
            setSource(wanted, handed(shown))
            readAhead = null
        }
    }
    // A page is handed the view model and the desktop objects it shows; the start-up failure its text.
    function handed(view: string): var {
        if (view === "StartupFailureView.qml")
            return { message: Qt.binding(() => root.viewModel.startupFailure.text) }
        const properties = { viewModel: root.viewModel }
        for (const part of desktopParts[view] ?? [])
            properties[part] = root[part]
        return properties
    }

    // The stack deletes the pages it replaced only once no transition runs any more: switched faster
    // than a transition lasts, every page made on the way would stay, with its pictures and lists,
    // until the switching stopped. The host deletes its view now instead.
    function release() {
        if (released)
            return
        released = true
        source = ""
        PageMemory.pageGone()
    }

    onShownChanged: show()
    Component.onCompleted: {
        if (shown === "")
            readAhead = Qt.createComponent(Qt.resolvedUrl(pageView), Component.Asynchronous)
        show()
    }
    // What the page freed goes back to the system once it has gone.
    Component.onDestruction: {
        if (!released)
            PageMemory.pageGone()
    }
}
