import QtQuick
import QtQuick.Layouts
import Kivo

// How Kivo keeps running without its window: leaving the taskbar once no window shows, and starting
// at login. Both switches show what the background manager publishes, so a change the manager could
// not make (an autostart entry that cannot be written) turns its switch back, and says why.
KivoFormSection {
    id: root

    required property BackgroundMode backgroundMode

    objectName: "BackgroundModeSettingsSection"
    title: "Chế độ chạy nền (Background App)"

    StoredSwitch {
        objectName: "hideDockSwitch"
        text: DesktopTexts.hideDockWhenClosed
        font: KivoFonts.rounded(13, Font.DemiBold)
        stored: root.backgroundMode.hideDockWhenClosed
        onChangedTo: on => root.backgroundMode.hideDockWhenClosed = on
    }
    SettingsCaption {
        text: DesktopTexts.hideDockCaption
    }
    StoredSwitch {
        objectName: "launchAtLoginSwitch"
        text: DesktopTexts.launchAtLogin
        font: KivoFonts.rounded(13, Font.DemiBold)
        stored: root.backgroundMode.isLaunchAtLoginEnabled
        onChangedTo: on => root.backgroundMode.setLaunchAtLogin(on)
    }
    SettingsCaption {
        text: DesktopTexts.launchAtLoginCaption
    }
    // A change the manager could not make says why, under the switch that turned back.
    Text {
        objectName: "launchAtLoginError"
        Layout.fillWidth: true
        visible: root.backgroundMode.launchAtLoginError !== ""
        text: root.backgroundMode.launchAtLoginError
        textFormat: Text.PlainText
        color: KivoPalette.red
        font: KivoFonts.caption()
        wrapMode: Text.Wrap
    }
}
