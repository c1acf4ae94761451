import QtQuick
import Kivo

// What the detail column shows for one page: the start-up failure when there is one, otherwise the
// first-run onboarding until it is completed, otherwise the page. The page is fixed when the host
// is made (a page change makes a new host); the gates follow the view model, and every change of
// what is shown makes a fresh view.
Loader {
    id: root

    required property KivoViewModel viewModel
    // The raw value of the page this host stands for.
    required property string page

    readonly property string shown: viewModel.hasStartupFailure ? "StartupFailureView.qml"
                                  : !viewModel.onboardingCompleted ? "../settings/OnboardingView.qml"
                                  : page === "Overview" ? "../sorting/OverviewView.qml"
                                  : page === "Match" ? "../sorting/MatchView.qml"
                                  : page === "Projects" ? "../projects/ProjectsView.qml"
                                  : page === "Studio" ? "../studio/StudioView.qml"
                                  : page === "Companion" ? "../companion/CompanionMascotPageView.qml"
                                  : page === "History" ? "../history/HistoryView.qml"
                                  : "../settings/SettingsView.qml"

    function show() {
        setSource(Qt.resolvedUrl(shown), { viewModel: root.viewModel })
    }

    onShownChanged: show()
    Component.onCompleted: show()
}
