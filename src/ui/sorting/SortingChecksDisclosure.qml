pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kivo

// The problems the engine reported, closed at first: one red line each, and the way to the folder
// permissions in the settings.
KivoPillDisclosure {
    id: root

    // The engine's problems (a list of texts), as it words them.
    required property var issues
    required property SortingChecks checks

    objectName: "checksDisclosure"
    title: root.checks.title

    ColumnLayout {
        width: parent.width
        spacing: 6

        Repeater {
            model: root.issues

            delegate: KivoSelectableText {
                required property string modelData

                objectName: "issueLine"
                Layout.fillWidth: true
                text: Translator.kivoMessageVietnamese(modelData)
                color: KivoPalette.red
                font: KivoFonts.plain(11)
            }
        }
        KivoSoftButton {
            objectName: "permissionsButton"
            text: "Quyền thư mục"
            onClicked: root.checks.openSettings()
        }
    }
}
