pragma ComponentBehavior: Bound
import QtQuick
import Kivo

// A project drawn as a small folder in its colour. Drawn mode: the back panel, up to three preview
// cards of its files standing in it, the front pocket with the project's picture, its name and status
// (with `showsTitle`) or its symbol. Full-artwork mode, when `artworkFull` is set and the picture
// decodes: only the picture, with the name on a capsule under `showsTitle`. The folder tilts and grows
// a little under the pointer; every measure is a fraction of the view, so the same drawing serves a
// grid tile and the editor's preview.
Item {
    id: root

    // The project, as the rows of KivoViewModel.projectList carry it.
    property string projectId
    property string name
    property string status: "active"
    property string folderColor
    property string folderSymbol
    // The picture's bytes; empty or undecodable bytes are no picture.
    property var artwork
    property bool artworkFull: false
    property bool showsTitle: false
    // Rows of ViewRows::fileRecord; the first three become cards.
    property var previewFiles: []
    // For the cards' thumbnails: the grants and the preview epoch.
    property KivoViewModel viewModel: null
    // Follows the pointer; previews and tests may set it.
    property bool hovered: hover.hovered

    readonly property color color: ProjectColors.display(folderColor)
    readonly property color labelColor: ProjectColors.labelColor(folderColor)
    readonly property bool fullArtwork: artworkFull && fullArt.hasPicture
    readonly property bool picture: !fullArtwork && front.hasPicture
    readonly property bool showsSymbol: !fullArtwork && !picture && folderSymbol !== "" && folderSymbol !== "folder.fill"
    readonly property bool tilted: hovered && !Platform.reduceMotion
    readonly property real w: width
    readonly property real h: height

    implicitWidth: 180
    implicitHeight: 150
    Accessible.role: Accessible.Graphic
    Accessible.name: "Thư mục " + name

    HoverHandler {
        id: hover
    }

    Item {
        id: folder
        objectName: "folder"
        anchors.fill: parent

        readonly property alias tilt: tilt
        readonly property alias grow: grow

        transform: [
            Rotation {
                id: tilt
                origin.x: root.w / 2
                origin.y: root.h
                angle: root.tilted ? -2.5 : 0
                Behavior on angle {
                    enabled: !Platform.reduceMotion
                    KivoSpring { spring: Motion.folderHover }
                }
            },
            Scale {
                id: grow
                origin.x: root.w / 2
                origin.y: root.h
                xScale: root.tilted ? 1.025 : 1
                yScale: xScale
                Behavior on xScale {
                    enabled: !Platform.reduceMotion
                    KivoSpring { spring: Motion.folderHover }
                }
            }
        ]

        JobFolderArt {
            objectName: "back"
            anchors.fill: parent
            anchors.margins: -bleed
            part: "back"
            color: root.color
            visible: !root.fullArtwork
        }

        Repeater {
            id: cards
            objectName: "cards"
            model: root.fullArtwork ? [] : root.previewFiles.slice(0, 3)

            delegate: Item {
                id: card

                required property var modelData
                required property int index
                readonly property var place: JobFolderLayout.card(cards.count, index, root.hovered)

                width: place.width * root.w
                height: place.height * root.h
                x: (root.w - width) / 2 + place.x * root.w
                y: root.h - height + place.y * root.h
                rotation: place.angle
                enabled: false
                Accessible.ignored: true

                Behavior on x {
                    enabled: !Platform.reduceMotion
                    KivoSpring { spring: Motion.folderHover }
                }
                Behavior on y {
                    enabled: !Platform.reduceMotion
                    KivoSpring { spring: Motion.folderHover }
                }
                Behavior on rotation {
                    enabled: !Platform.reduceMotion
                    KivoSpring { spring: Motion.folderHover }
                }

                KivoShadow {
                    anchors.fill: parent
                    radius: 4
                    blur: 2
                    offsetY: 1
                    strength: 0.11
                }
                Rectangle {
                    anchors.fill: parent
                    radius: 4
                    color: Qt.rgba(root.color.r, root.color.g, root.color.b, 0.08)
                }
                LazyThumbnail {
                    anchors.fill: parent
                    file: card.modelData.record
                    viewModel: root.viewModel
                    compact: true
                    cropToFill: true
                    pixelSize: 180
                    radius: 4
                }
            }
        }

        JobFolderArt {
            id: front
            objectName: "front"
            anchors.fill: parent
            anchors.margins: -bleed
            part: "front"
            color: root.color
            artwork: root.artwork
            showsTitle: root.showsTitle
            visible: !root.fullArtwork
        }

        // The pocket's area, which the texts and the symbol sit in.
        Item {
            id: pocket
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 0.58 * root.h
            visible: !root.fullArtwork

            Column {
                objectName: "title"
                visible: root.showsTitle
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.leftMargin: 0.065 * root.w
                anchors.rightMargin: 0.065 * root.w
                anchors.bottomMargin: 0.065 * root.w + 0.015 * root.h
                spacing: 3

                Text {
                    objectName: "name"
                    width: parent.width
                    text: NameElision.whole(root.name)
                    textFormat: Text.PlainText
                    color: root.picture ? "white" : root.labelColor
                    font: KivoFonts.plain(Math.max(0.067 * root.w, 12), Font.Medium)
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                Text {
                    objectName: "status"
                    width: parent.width
                    text: Translator.kivoVietnamese(root.status)
                    textFormat: Text.PlainText
                    color: root.picture ? "white" : root.labelColor
                    opacity: 0.65
                    font: KivoFonts.plain(Math.max(0.043 * root.w, 9))
                    elide: Text.ElideRight
                }
            }

            KivoSymbol {
                objectName: "centreSymbol"
                visible: root.showsSymbol && !root.showsTitle
                x: (parent.width - width) / 2
                y: 0.1 * root.h + (parent.height - 0.1 * root.h - height) / 2
                name: visible ? root.folderSymbol : ""
                size: 0.26 * root.w
                color: Qt.rgba(1, 1, 1, 0.95)
            }

            Rectangle {
                objectName: "badge"
                visible: root.showsSymbol && root.showsTitle
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: 0.065 * root.w
                width: 0.13 * root.w
                height: width
                radius: width / 2
                color: Qt.rgba(1, 1, 1, 0.7)

                KivoSymbol {
                    anchors.centerIn: parent
                    name: parent.visible ? root.folderSymbol : ""
                    size: 0.065 * root.w
                    color: root.labelColor
                }
            }
        }

        JobFolderArt {
            id: fullArt
            objectName: "full"
            anchors.fill: parent
            anchors.margins: -bleed
            part: "full"
            artwork: root.artwork
            visible: root.fullArtwork
        }

        Rectangle {
            objectName: "capsule"
            visible: root.fullArtwork && root.showsTitle
            x: 0.04 * root.w
            y: root.h - 0.04 * root.w - height
            width: Math.min(capsuleName.implicitWidth, root.w - 0.08 * root.w - 16) + 16
            height: capsuleName.implicitHeight + 6
            radius: height / 2
            color: Qt.rgba(0, 0, 0, 0.6)

            Text {
                id: capsuleName
                x: 8
                y: 3
                width: parent.width - 16
                text: NameElision.whole(root.name)
                textFormat: Text.PlainText
                color: "white"
                font: KivoFonts.plain(Math.max(0.065 * root.w, 11), Font.Bold)
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
    }
}
