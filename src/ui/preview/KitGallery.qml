import QtQuick
import QtQuick.Layouts
import Kivo
import Kivo.preview

// Every piece of the kit on one page, for a look at the whole in one picture. The state "open" shows
// the popover, the menu and a help text opened.
KivoPage {
    id: page

    readonly property var fileRows: PreviewFixtures.fileRows()
    // What the drop tile moves between pages with and hands a file to.
    readonly property KivoViewModel sample: PreviewFixtures.model()
    property int stepped: 10
    property bool archived: true
    property string folder: "working"
    property string kind: "all"

    implicitWidth: 960
    implicitHeight: column.implicitHeight + 56

    component SectionTitle: Text {
        textFormat: Text.PlainText
        color: KivoPalette.ink
        font: KivoFonts.rounded(15, Font.Bold)
    }

    ColumnLayout {
        id: column
        x: 28
        y: 28
        width: page.width - 56
        spacing: 22

        KivoPageHeader {
            Layout.fillWidth: true
            title: "Bộ giao diện Kivo 🎨"
            subtitle: "Màu, thẻ, nút, nhãn và ô tìm kiếm dùng chung cho mọi trang — nhẹ nhàng, sáng sủa, bo tròn 📁✨"
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            Repeater {
                model: ["accent", "mint", "ink", "rose", "peach", "lime", "aqua", "canvas", "card"]
                delegate: Column {
                    required property string modelData
                    spacing: 5
                    Rectangle {
                        width: 70
                        height: 44
                        radius: 12
                        color: KivoPalette[parent.modelData]
                        border.width: 1
                        border.color: KivoPalette.withAlpha(KivoPalette.ink, 0.08)
                    }
                    Text {
                        text: parent.modelData
                        textFormat: Text.PlainText
                        color: KivoPalette.secondary
                        font: KivoFonts.rounded(11)
                    }
                }
            }
            KivoGradientFill {
                Layout.preferredWidth: 120
                Layout.preferredHeight: 44
                Layout.alignment: Qt.AlignTop
                radius: 12
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 16
            Repeater {
                model: [
                    { tone: CalmTone.Neutral, name: "Trung tính", symbol: "tray.full" },
                    { tone: CalmTone.Rose, name: "Hồng", symbol: "heart.fill" },
                    { tone: CalmTone.Apricot, name: "Mơ", symbol: "sparkles" },
                    { tone: CalmTone.Violet, name: "Tím nhạt", symbol: "folder.fill" },
                    { tone: CalmTone.Sky, name: "Trời", symbol: "checkmark.seal.fill" }
                ]
                delegate: CalmSurface {
                    id: toneCard
                    required property var modelData
                    Layout.fillWidth: true
                    tone: modelData.tone
                    padding: 16
                    contentItem: Column {
                        spacing: 10
                        KivoSymbol { name: toneCard.modelData.symbol; size: 22 }
                        SectionTitle { text: toneCard.modelData.name }
                        KivoPill { title: "Sẵn sàng"; tone: CalmTone.Neutral }
                    }
                }
            }
        }

        CalmSurface {
            Layout.fillWidth: true
            padding: 20
            contentItem: ColumnLayout {
                spacing: 14
                SectionTitle { text: "Nút" }
                Flow {
                    Layout.fillWidth: true
                    spacing: 10
                    KivoPrimaryButton { text: "Sắp xếp 12 tệp"; symbol: "wand.and.stars" }
                    KivoPrimaryButton { text: "Đang khóa"; enabled: false }
                    KivoSoftButton { text: "Để sau"; symbol: "clock" }
                    KivoSoftButton { text: "Không dùng được"; enabled: false }
                    KivoTrashPill { text: "Chuyển vào thùng rác"; symbol: "trash" }
                }
                Flow {
                    Layout.fillWidth: true
                    spacing: 10
                    KivoAdaptivePill { text: "Ghép dự án"; symbol: "rectangle.stack" }
                    KivoAdaptivePill { text: "Đã chọn"; primary: true; symbol: "checkmark" }
                    KivoAdaptivePill { text: "Nhỏ gọn"; compact: true; color: Qt.rgba(0.10, 0.40, 0.28, 1) }
                    KivoAdaptivePill { text: "Nhỏ, đầy"; compact: true; primary: true; color: Qt.rgba(0.62, 0.17, 0.40, 1) }
                    KivoPressButton {
                        contentItem: KivoPill { title: "Nút trơn"; symbol: "hand.tap.fill"; tone: CalmTone.Apricot }
                    }
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 16

            CalmSurface {
                Layout.fillWidth: true
                Layout.fillHeight: true
                padding: 20
                contentItem: ColumnLayout {
                    spacing: 12
                    SectionTitle { text: "Nhãn và loại tệp" }
                    Flow {
                        Layout.fillWidth: true
                        spacing: 8
                        KivoPill { title: Translator.kivoVietnamese("Probably") }
                        KivoPill { title: Translator.kivoVietnamese("Ready"); symbol: "checkmark.circle.fill"; tone: CalmTone.Sky }
                        KivoPill { title: Translator.kivoVietnamese("No Idea"); symbol: "exclamationmark.circle"; tone: CalmTone.Rose }
                        KivoPill { title: "Mèo con 🐱 vui vẻ"; tone: CalmTone.Apricot }
                    }
                    Flow {
                        Layout.fillWidth: true
                        spacing: 6
                        Repeater {
                            model: ["psd", "Ai", "pdf", "JPG", "png", "svg", "mov", "zip", "tiff", "", "verylongext"]
                            delegate: FileTypeBadge {
                                required property string modelData
                                fileExtension: modelData
                            }
                        }
                    }
                }
            }

            CalmSurface {
                Layout.preferredWidth: 340
                Layout.fillHeight: true
                padding: 20
                contentItem: ColumnLayout {
                    spacing: 12
                    SectionTitle { text: "Tìm kiếm" }
                    KivoSearchField { Layout.fillWidth: true; placeholder: "Tìm tệp hoặc dự án" }
                    KivoSearchField { Layout.fillWidth: true; placeholder: "Tìm"; text: "Áp phích mùa hè" }
                }
            }
        }

        CalmSurface {
            Layout.fillWidth: true
            padding: 20
            contentItem: ColumnLayout {
                spacing: 14
                SectionTitle { text: "Ô tệp" }
                Flow {
                    Layout.fillWidth: true
                    spacing: 12
                    Repeater {
                        model: page.fileRows
                        delegate: FileIconTile {
                            required property var modelData
                            required property int index
                            width: 150
                            file: modelData
                            focused: index === 0
                            selectable: index === 1 || index === 2
                            selected: index === 1
                            subtitle: index === 3 ? "Đã liên kết" : index === 5 ? "" : undefined
                            enabled: index !== 4
                        }
                    }
                }
                SectionTitle { text: "Chip dự án" }
                Flow {
                    Layout.fillWidth: true
                    spacing: 8
                    Repeater {
                        model: [
                            { title: "Lumen Rebrand", color: "mint", selected: true },
                            { title: "2405 Bao bì Trà Sen", color: "peach", selected: false },
                            { title: "Tím", color: "violet", selected: false },
                            { title: "Hồng", color: "pink", selected: true },
                            { title: "Lá", color: "green", selected: false },
                            { title: "Chưa có màu", color: "", selected: false },
                            { title: "Cam", color: "#FF9500", selected: true }
                        ]
                        delegate: ProjectColorPill {
                            required property var modelData
                            title: modelData.title
                            symbol: "folder.fill"
                            color: ProjectColors.display(modelData.color)
                            selected: modelData.selected
                        }
                    }
                    ProjectColorPill { title: "Nhỏ gọn"; symbol: "folder.fill"; compact: true; color: ProjectColors.display("mint") }
                    ProjectColorPill { title: "Đã chọn, nhỏ"; symbol: "folder.fill"; compact: true; selected: true; color: ProjectColors.display("violet") }
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 16

            CalmSurface {
                Layout.fillWidth: true
                Layout.fillHeight: true
                padding: 20
                ColumnLayout {
                    anchors.fill: parent
                    spacing: 12
                    SectionTitle { text: "Ô nhập và lựa chọn" }
                    KivoTextField { Layout.fillWidth: true; placeholderText: "Tên thư mục (ví dụ: post-15)" }
                    KivoTextField { Layout.fillWidth: true; text: "Áp phích mùa hè" }
                    RowLayout {
                        spacing: 10
                        KivoMenuButton {
                            id: folderMenu
                            bordered: true
                            entries: [
                                { value: "", title: "Tất cả thư mục" },
                                { value: "working", title: "Working" },
                                { value: "export", title: "Export" },
                                { value: "assets", title: "Assets", symbol: "photo.fill" }
                            ]
                            value: page.folder
                            onActivated: value => page.folder = value
                        }
                        KivoMenuButton {
                            symbol: "line.3.horizontal.decrease"
                            text: page.kind === "all" ? "Loại tệp" : page.kind
                            fontSize: 12
                            fontWeight: Font.Medium
                            marksCurrent: false
                            entries: [
                                { value: "all", title: "all", symbol: page.kind === "all" ? "checkmark" : "doc" },
                                { value: "image", title: "image", symbol: page.kind === "image" ? "checkmark" : "doc" },
                                { value: "design", title: "design", symbol: page.kind === "design" ? "checkmark" : "doc" }
                            ]
                            value: page.kind
                            onActivated: value => page.kind = value
                        }
                        KivoMenuButton {
                            bordered: true
                            entries: [{ value: 0, title: "Không dùng được" }]
                            value: 0
                            enabled: false
                        }
                    }
                    Flow {
                        Layout.fillWidth: true
                        spacing: 14
                        KivoCheckBox {
                            text: "Đã lưu trữ"
                            checked: page.archived
                            onToggleRequested: checked => page.archived = checked
                        }
                        KivoCheckBox {
                            text: "Hiện cả gợi ý đã bỏ qua"
                            KivoToolTip {
                                id: help
                                text: "Gợi ý đã bỏ qua vẫn được giữ lại"
                            }
                        }
                        KivoCheckBox { text: "Khóa"; checked: true; enabled: false }
                    }
                }
            }

            CalmSurface {
                Layout.preferredWidth: 400
                Layout.fillHeight: true
                padding: 20
                ColumnLayout {
                    anchors.fill: parent
                    spacing: 12
                    SectionTitle { text: "Số, chữ chọn được và ô thả" }
                    KivoStepper {
                        text: "Từ " + page.stepped + " MB"
                        value: page.stepped
                        from: 0
                        to: 20000
                        stepSize: 10
                        onStepped: value => page.stepped = value
                    }
                    KivoStepper { text: "Bắt đầu từ: 1"; value: 1; from: 1; to: 99999 }
                    KivoSelectableText {
                        Layout.fillWidth: true
                        text: "/preview/Projects/Lumen Rebrand/Working/Key visual/Lumen_KV_v4_final_final_cho_khach_duyet.psd"
                        color: KivoPalette.secondary
                        font: KivoFonts.plain(11)
                        maximumLineCount: 2
                    }
                    Row {
                        spacing: 12
                        PipDropTarget {
                            navigation: page.sample.navigation
                            sorting: page.sample.sorting
                            busy: false
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "Thả một tệp vào đây"
                            textFormat: Text.PlainText
                            color: KivoPalette.secondary
                            font: KivoFonts.plain(12)
                        }
                    }
                    Item { Layout.fillHeight: true }
                    KivoSoftButton {
                        text: "Lọc thêm"
                        symbol: "slider.horizontal.3"
                        onClicked: popover.open()

                        KivoPopover {
                            id: popover
                            width: 280
                            padding: 20
                            ColumnLayout {
                                width: parent.width
                                spacing: 16
                                SectionTitle { text: "Lọc thêm" }
                                KivoStepper {
                                    text: "Từ " + page.stepped + " MB"
                                    value: page.stepped
                                    to: 20000
                                    stepSize: 10
                                    onStepped: value => page.stepped = value
                                }
                                KivoPrimaryButton { text: "Đặt lại" }
                            }
                        }
                    }
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 16

            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                spacing: 10
                KivoPillDisclosure {
                    Layout.fillWidth: true
                    title: "Quy tắc đặt tên"
                    expanded: true
                    Text {
                        width: parent.width
                        text: "Ngày — dự án — phiên bản. Tên tệp giữ nguyên đuôi."
                        textFormat: Text.PlainText
                        color: KivoPalette.secondary
                        font: KivoFonts.plain(13)
                        wrapMode: Text.Wrap
                    }
                }
                KivoPillDisclosure {
                    Layout.fillWidth: true
                    title: "Thư mục được theo dõi"
                }
            }

            CalmSurface {
                Layout.preferredWidth: 420
                padding: 0
                tone: CalmTone.Neutral
                contentItem: EmptyState {
                    implicitHeight: 230
                    title: Translator.kivoVietnamese("History")
                    message: "Persistent data could not be loaded. File operations are disabled."
                    symbol: "clock.arrow.circlepath"
                }
            }
        }
    }

    states: State {
        name: "open"
        PropertyChanges { popover.visible: true; help.visible: true }
        StateChangeScript { script: folderMenu.menu.open() }
    }
}
