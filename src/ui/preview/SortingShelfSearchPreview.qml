import QtQuick
import Kivo
import Kivo.preview

// The folder shelf with its search field, searched for a name no project has ("Không tìm thấy dự
// án."), and the shelf of a user without projects ("Thêm dự án trong mục Dự án để bắt đầu.").
Item {
    id: root

    implicitWidth: 960
    implicitHeight: 360

    KivoPage {
        anchors.fill: parent
    }
    SortingPlaygroundState {
        id: searched
        viewModel: PreviewFixtures.sortingScene("manyProjects")
        Component.onCompleted: searched.projectSearch = "xyz"
    }
    SortingPlaygroundState {
        id: bare
        viewModel: PreviewFixtures.sortingScene("noProjects")
    }
    Row {
        x: 20
        y: 20
        spacing: 40

        FolderViewport {
            width: 440
            height: 320
            page: searched
        }
        FolderViewport {
            width: 440
            height: 320
            page: bare
        }
    }
}
