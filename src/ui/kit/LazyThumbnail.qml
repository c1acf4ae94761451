import QtQuick
import Kivo

// The picture of one file: a placeholder symbol at once, the file's thumbnail shortly after the view
// is shown. Files over 50 MiB, files outside every granted folder, changed or linked files and
// formats without a reader keep the placeholder, with a caption unless compact.
Item {
    id: root

    // The FileRecord, as the list models hand it out.
    required property var file
    // The view model: its folder grants and its preview epoch.
    property KivoViewModel viewModel: null
    // A small placeholder (30 instead of 64) and no caption.
    property bool compact: false
    // Fill the frame instead of fitting inside it.
    property bool cropToFill: false
    property int pixelSize: 1000
    property string fallbackSymbol: "doc"
    // The corner radius of the picture.
    property alias radius: picture.radius

    readonly property alias loader: loader

    implicitWidth: placeholder.implicitWidth
    implicitHeight: placeholder.implicitHeight
    Accessible.role: Accessible.Graphic
    Accessible.name: "Xem trước tệp " + loader.filename

    KivoThumbnailLoader {
        id: loader
        file: root.file
        viewModel: root.viewModel
        pixelSize: root.pixelSize
        // On screen: visible in a window that shows. A window that starts hidden or is closed keeps its
        // views, and they would read and hold pictures nobody sees.
        shown: root.visible && root.Window.visibility !== Window.Hidden
    }

    KivoRoundedImage {
        id: picture
        objectName: "thumbnail"
        anchors.fill: parent
        cropToFill: root.cropToFill
        // A fitted picture shows its own edge: a page or a picture as white as the card it lies on
        // would have none.
        edgeColor: root.cropToFill ? "transparent" : KivoPalette.withAlpha(KivoPalette.ink, 0.16)
        opacity: loader.hasImage ? 1 : 0
        visible: opacity > 0
        Behavior on opacity {
            enabled: !Platform.reduceMotion
            NumberAnimation { duration: 180; easing.type: Easing.OutQuad }
        }
    }

    Binding {
        target: picture
        property: "image"
        value: loader.image
    }

    Column {
        id: placeholder
        anchors.centerIn: parent
        spacing: 6
        visible: !loader.hasImage

        KivoSymbol {
            anchors.horizontalCenter: parent.horizontalCenter
            name: root.fallbackSymbol
            size: root.compact ? 30 : 64
            color: KivoPalette.secondary
        }
        // The kit's indicator: the style's own fades out through an Animator, which in a window not
        // drawn yet keeps the animation clock ticking for good.
        KivoBusyIndicator {
            objectName: "progress"
            anchors.horizontalCenter: parent.horizontalCenter
            size: 16
            padding: 0
            running: loader.loading || !loader.attempted
        }
        Text {
            objectName: "caption"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: !root.compact && loader.attempted && !loader.loading
            text: loader.oversized ? "Tệp lớn · Chỉ hiện thông tin" : "Không có bản xem trước"
            textFormat: Text.PlainText
            color: KivoPalette.secondary
            font: KivoFonts.plain(10)
        }
    }
}
