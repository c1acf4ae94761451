import QtQuick
import Kivo

// Preview 8, "Studio": the studio page over the sample with the first project's files loaded and
// three engine messages. States show tools: "duplicates" (two groups, the brief's keeper chosen),
// "groups" (one card already in its own folder, one with its button), "groups-empty" (a project whose
// files have not arrived) and "forgotten".
StudioView {
    id: root

    implicitWidth: 920
    implicitHeight: 720
    viewModel: PreviewFixtures.studioScene()

    // The sample's second project, whose files are never loaded here.
    readonly property var secondProject: viewModel.projectList.get(1)

    states: [
        State {
            name: "duplicates"
            PropertyChanges {
                target: root.viewModel
                studioSectionName: "Duplicates"
            }
            StateChangeScript {
                script: root.pageState.keepers = { "7d793037a0760186-0": root.pageState.rootPath + "/Brief.pdf" }
            }
        },
        State {
            name: "groups"
            PropertyChanges {
                target: root.viewModel
                studioSectionName: "Subjob Groups"
            }
        },
        State {
            name: "groups-empty"
            PropertyChanges {
                target: root.viewModel
                studioSectionName: "Subjob Groups"
            }
            StateChangeScript {
                script: root.pageState.selectProjectById(root.secondProject.id)
            }
        },
        State {
            name: "forgotten"
            PropertyChanges {
                target: root.viewModel
                studioSectionName: "Forgotten"
            }
        }
    ]
}
