pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kivo

// A grouped list of the studio page (the work sessions or the version families of the filtered
// files): the filter bar, the caption, then the first 100 groups, each closed until the user opens
// it onto a grid of its files. The page places it and hands it the view model, the page, its files and
// its scrolling pane.
ColumnLayout {
    id: root

    required property KivoViewModel viewModel
    required property StudioPage page
    required property StudioFiles files
    // "sessions" or "versions".
    property alias kind: groupsState.kind
    // The line under the filter bar that says how the list groups.
    property string caption
    property Flickable viewport: null
    property color projectColor: KivoPalette.accent
    readonly property alias groupsState: groupsState

    objectName: "StudioGroupList"
    spacing: 14

    StudioFileGroupsState {
        id: groupsState
        page: root.page
        active: root.visible
    }

    StudioFilters {
        objectName: "filters"
        Layout.fillWidth: true
        files: root.files
    }
    Text {
        objectName: "caption"
        Layout.fillWidth: true
        text: root.caption
        textFormat: Text.PlainText
        color: KivoPalette.secondary
        font: KivoFonts.plain(13)
        wrapMode: Text.WordWrap
    }
    Repeater {
        objectName: "groups"
        model: groupsState.rows

        delegate: KivoPillDisclosure {
            id: group

            required property var model

            objectName: "group_" + model.id
            Layout.fillWidth: true
            title: model.title + " · " + model.count + " tệp · " + model.folder
            color: root.projectColor

            // The title and count, and under them the folder the group's files lie in: two groups of
            // one time or one name from two folders read apart.
            header: ColumnLayout {
                spacing: 2

                Text {
                    objectName: "groupTitle"
                    text: group.model.title + " · " + group.model.count + " tệp"
                    textFormat: Text.PlainText
                    color: KivoPalette.ink
                    font: KivoFonts.rounded(13, Font.DemiBold)
                }
                RowLayout {
                    // The header's room: the row less the pill's margins and its symbol.
                    Layout.fillWidth: false
                    Layout.maximumWidth: Math.max(0, group.width - 80)
                    visible: group.model.folder !== ""
                    spacing: 5

                    KivoSymbol {
                        name: "folder"
                        color: KivoPalette.secondary
                        size: 11
                    }
                    KivoNameText {
                        objectName: "groupFolder"
                        Layout.fillWidth: true
                        text: group.model.folder
                        color: KivoPalette.secondary
                        font: KivoFonts.plain(11)
                    }
                }
            }

            // The group's grid and its keyed rows are made when it opens, not before.
            Repeater {
                model: group.expanded ? 1 : 0

                delegate: StudioFileGrid {
                    objectName: "groupGrid"
                    width: group.width
                    viewModel: root.viewModel
                    page: root.page
                    files: root.files
                    records: group.model.files
                    viewport: root.viewport
                }
            }
        }
    }
    Text {
        objectName: "noGroups"
        visible: groupsState.total === 0
        text: "Chưa có nhóm tệp."
        textFormat: Text.PlainText
        color: KivoPalette.secondary
        font: KivoFonts.plain(13)
    }
    Text {
        objectName: "groupCapNotice"
        Layout.fillWidth: true
        visible: groupsState.total > 100
        text: "Hiện 100 nhóm đầu. Dùng bộ lọc để tìm thêm."
        textFormat: Text.PlainText
        color: KivoPalette.secondary
        font: KivoFonts.caption()
        wrapMode: Text.WordWrap
    }
}
