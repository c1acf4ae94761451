import QtQuick
import Kivo

// Preview "Alien · Các dáng": the mascot in three moods.
KivoPage {
    padding: 30

    contentItem: Row {
        spacing: 24

        KivoMascot { anchors.verticalCenter: parent.verticalCenter; mood: KivoMascot.Happy }
        KivoMascot { anchors.verticalCenter: parent.verticalCenter; mood: KivoMascot.Curious }
        KivoMascot { anchors.verticalCenter: parent.verticalCenter; mood: KivoMascot.Sleepy }
    }
}
