import QtQuick
import Kivo

// STAND-IN until this section is built: only its title.
KivoFormSection {
    required property KivoViewModel viewModel

    objectName: "PresetSettingsSection"
    title: "Theo cách của bạn"
}
