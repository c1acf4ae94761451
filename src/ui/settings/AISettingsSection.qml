import QtQuick
import Kivo

// STAND-IN until this section is built: only its title.
KivoFormSection {
    required property KivoViewModel viewModel

    objectName: "AISettingsSection"
    title: "AI trực tuyến · Gemini"
}
