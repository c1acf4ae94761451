import QtQuick
import Kivo

// Preview 4: the first-run onboarding.
OnboardingView {
    implicitWidth: 780
    implicitHeight: 700
    viewModel: PreviewFixtures.model()
}
