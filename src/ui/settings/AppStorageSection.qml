import QtQuick
import Kivo

// STAND-IN until this section is built: only its title.
KivoFormSection {
    required property KivoViewModel viewModel

    objectName: "AppStorageSection"
    title: "Dung lượng Kivo"
}
