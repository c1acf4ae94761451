import QtQuick
import Kivo

// STAND-IN until this section is built: only its title.
KivoFormSection {
    required property KivoViewModel viewModel

    objectName: "ZipCleanupSettingsSection"
    title: "ZIP tải về, tự gọn sau 24 giờ"
}
