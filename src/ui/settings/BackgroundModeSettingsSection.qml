import QtQuick
import Kivo

// STAND-IN until this section is built: only its title.
KivoFormSection {
    objectName: "BackgroundModeSettingsSection"
    title: "Chế độ chạy nền (Background App)"
}
