import QtQuick
import Kivo
import Kivo.preview

// The studio page on its AI tool: a card of every kind (a suggestion for a project, one without a
// project, a request still under way, a failure with its note; the dismissed one stays hidden), the
// automatic mode's stop, and the file picker opened.
StudioView {
    id: root

    function find(item, name) {
        if (item.objectName === name)
            return item
        for (let index = 0; index < item.children.length; ++index) {
            const found = find(item.children[index], name)
            if (found)
                return found
        }
        return null
    }

    implicitWidth: 980
    implicitHeight: 1500
    viewModel: PreviewFixtures.aiWorkbenchScene(false)

    // Once the tool is loaded.
    Timer {
        interval: 0
        running: true
        onTriggered: {
            const picker = root.find(root, "aiPicker")
            if (picker)
                picker.expanded = true
        }
    }
}
