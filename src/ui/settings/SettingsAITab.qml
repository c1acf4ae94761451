import QtQuick
import QtQuick.Layouts
import Kivo

// The settings group "AI": the online model's section alone.
ColumnLayout {
    id: root

    required property OnlineAIFeature onlineAI
    required property bool busy

    signal suggestionsRequested()

    spacing: 20

    AISettingsSection {
        Layout.fillWidth: true
        onlineAI: root.onlineAI
        busy: root.busy
        onSuggestionsRequested: root.suggestionsRequested()
    }
}
