import QtQuick
import Kivo
import Kivo.preview

// Preview 4: the first-run onboarding. States: step1 (the design preset chosen), step2 (the sample's
// project home and watched folder granted).
OnboardingView {
    id: root

    implicitWidth: 780
    implicitHeight: 760
    viewModel: PreviewFixtures.model()
    defaults: PreviewFixtures.desktop.defaults

    states: [
        State {
            name: "step1"
            PropertyChanges {
                root.step: 1
                root.preset: "design"
                root.detail: "Post"
            }
        },
        State {
            name: "step2"
            PropertyChanges {
                root.step: 2
            }
        }
    ]
}
