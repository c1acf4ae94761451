import QtQuick
import Kivo

// STAND-IN until this section is built: only its title.
KivoFormSection {
    objectName: "CompanionMascotSettingsSection"
    title: "Linh vật đồng hành (Companion Mascot)"
}
