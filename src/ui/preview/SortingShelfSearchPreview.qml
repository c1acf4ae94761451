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
    SortingPage {
        id: searched
        viewModel: PreviewFixtures.sortingScene("manyProjects")
        Component.onCompleted: searched.shelf.projectSearch = "xyz"
    }
    SortingPage {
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
            shelf: searched.shelf
            trash: searched.trash
            reduceMotion: searched.reduceMotion
        }
        FolderViewport {
            width: 440
            height: 320
            shelf: bare.shelf
            trash: bare.trash
            reduceMotion: bare.reduceMotion
        }
    }
}
