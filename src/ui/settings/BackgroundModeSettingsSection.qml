import QtQuick
import Kivo

// How Kivo keeps running without its window: leaving the taskbar once no window shows, and starting
// at login. Both switches show what the background manager publishes, so a change the manager could
// not make (an autostart entry that cannot be written) turns its switch back.
KivoFormSection {
    objectName: "BackgroundModeSettingsSection"
    title: "Chế độ chạy nền (Background App)"

    StoredSwitch {
        objectName: "hideDockSwitch"
        text: DesktopTexts.hideDockWhenClosed
        font: KivoFonts.rounded(13, Font.DemiBold)
        stored: BackgroundMode.hideDockWhenClosed
        onChangedTo: on => BackgroundMode.hideDockWhenClosed = on
    }
    SettingsCaption {
        text: DesktopTexts.hideDockCaption
    }
    StoredSwitch {
        objectName: "launchAtLoginSwitch"
        text: DesktopTexts.launchAtLogin
        font: KivoFonts.rounded(13, Font.DemiBold)
        stored: BackgroundMode.isLaunchAtLoginEnabled
        onChangedTo: on => BackgroundMode.setLaunchAtLogin(on)
    }
    SettingsCaption {
        text: DesktopTexts.launchAtLoginCaption
    }
}
