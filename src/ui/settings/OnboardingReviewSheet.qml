import QtQuick
import Kivo

// The first-run sheet opened again from the personal settings. Each opening makes a new sheet
// content, which starts on the first step with the fields loaded from the settings as they are then.
// It closes itself after saving or "Để sau"; however it closes, it reports `dismissed`.
KivoSheet {
    id: root

    required property KivoViewModel viewModel
    required property UserDefaults defaults

    objectName: "OnboardingReviewSheet"
    width: 820
    // Its steps scroll above their pinned buttons: on a screen with less room it is as tall as the
    // screen leaves.
    height: Math.min(700, availableHeight)

    // Made by its file: the loader makes its content in a context of its own.
    onVisibleChanged: {
        if (visible)
            content.setSource(Qt.resolvedUrl("OnboardingView.qml"), { viewModel: root.viewModel, defaults: root.defaults,
                                                                isReview: true })
        else
            content.source = ""
    }

    Loader {
        id: content
        objectName: "reviewContent"
        anchors.fill: parent
        onLoaded: (item as OnboardingView).closeRequested.connect(root.close)
    }
}
