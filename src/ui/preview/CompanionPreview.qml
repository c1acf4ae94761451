import QtQuick
import Kivo
import Kivo.preview

// Preview "Linh vật đồng hành": the companion page over the sample. States: the classic companion
// (none given), cat (the cat in 3D with a swatch chosen and the plastic material) and flat (the cat
// with the 3D motion off, shown as its emoji).
CompanionMascotPageView {
    id: root

    implicitWidth: 900
    implicitHeight: 1000
    viewModel: PreviewFixtures.model()
    defaults: PreviewFixtures.desktop.defaults
    backgroundMode: PreviewFixtures.desktop.backgroundMode
    desktopCompanion: PreviewFixtures.desktop.desktopCompanion

    // The preview's own store, set before the page is shown in each state.
    function store(type: string, color: string, shading: string, use3D: bool) {
        defaults.companionType = type
        defaults.mascotCustomColor = color
        defaults.mascotShading = shading
        defaults.use3DMascot = use3D
    }

    Component.onCompleted: {
        if (state === "")
            store("classic_kivo", "", "smooth", true)
    }

    states: [
        State {
            name: "cat"
            StateChangeScript { script: root.store("cat", "#ec4899", "plastic", true) }
        },
        State {
            name: "flat"
            StateChangeScript { script: root.store("cat", "", "smooth", false) }
        }
    ]
}
