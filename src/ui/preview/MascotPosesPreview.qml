pragma ComponentBehavior: Bound
import QtQuick
import Kivo
import Kivo.preview

// Preview "Alien · Các dáng": the 2D picture in the four moods at 100 and 40 points, the cat
// companion's 3D look in the four moods, then a page header and an empty state with a mood.
KivoPage {
    id: preview

    readonly property UserDefaults defaults: PreviewFixtures.desktop.defaults
    readonly property var moods: [KivoMascot.Welcoming, KivoMascot.Happy, KivoMascot.Curious, KivoMascot.Sleepy]

    padding: 30

    // The preview's own store: the cat, 3D allowed, its own colour and shading.
    Component.onCompleted: {
        defaults.companionType = "cat"
        defaults.use3DMascot = true
        defaults.mascotCustomColor = ""
        defaults.mascotShading = "smooth"
    }

    contentItem: Column {
        spacing: 18

        Row {
            spacing: 24
            Repeater {
                model: preview.moods
                KivoMascot {
                    required property int modelData
                    defaults: preview.defaults
                    anchors.verticalCenter: parent.verticalCenter
                    mood: modelData
                    force2D: true
                }
            }
            Repeater {
                model: preview.moods
                KivoMascot {
                    required property int modelData
                    defaults: preview.defaults
                    anchors.verticalCenter: parent.verticalCenter
                    mood: modelData
                    size: 40
                    force2D: true
                }
            }
        }
        Row {
            spacing: 24
            Repeater {
                model: preview.moods
                KivoMascot {
                    required property int modelData
                    defaults: preview.defaults
                    mood: modelData
                }
            }
        }
        KivoPageHeader {
            width: 640
            title: "Lịch sử"
            subtitle: "Các lượt sắp xếp đã lưu"
            mood: KivoMascot.Sleepy
            defaults: preview.defaults
        }
        EmptyState {
            width: 640
            height: 360
            title: "Chưa có thao tác nào"
            symbol: "clock"
            mood: KivoMascot.Sleepy
            defaults: preview.defaults
        }
    }
}
