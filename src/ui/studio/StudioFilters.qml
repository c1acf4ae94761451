import QtQuick
import QtQuick.Layouts
import Kivo

// The studio's filter bar: the search, the kind menu and the filter button with its popover (period
// and minimum size). Everything it shows and changes belongs to the page's files; the lists built
// from the page's filtered files follow at once.
RowLayout {
    id: root

    required property StudioFiles files

    readonly property var kinds: ["Tất cả", "Ảnh", "Thiết kế", "PDF", "Video", "Tên chưa rõ"]
    readonly property var periods: ["All", "Today", "Yesterday", "Last 7 days"]

    objectName: "StudioFilters"
    spacing: 10

    KivoSearchField {
        objectName: "searchField"
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignVCenter
        placeholder: "Tìm trong dự án…"
        text: root.files.search
        onTextChanged: root.files.search = text
    }

    KivoMenuButton {
        objectName: "kindMenu"
        Layout.alignment: Qt.AlignVCenter
        fontSize: 12
        fontWeight: Font.Medium
        marksCurrent: false
        value: root.files.quickFilter
        text: root.files.quickFilter === "Tất cả" ? "Loại tệp" : root.files.quickFilter
        symbol: root.files.quickFilter === "Tất cả" ? "line.3.horizontal.decrease" : ""
        entries: root.kinds.map(kind => ({
            value: kind,
            title: kind,
            symbol: kind === root.files.quickFilter ? "checkmark" : "doc"
        }))
        onActivated: value => root.files.chooseKind(value)
    }

    KivoPressButton {
        id: filterButton
        objectName: "filterButton"
        Layout.alignment: Qt.AlignVCenter
        Accessible.name: "Lọc thời gian và dung lượng"
        onClicked: root.files.showsFilters = true

        contentItem: Item {
            implicitWidth: 32
            implicitHeight: 36

            KivoSymbol {
                objectName: "filterSymbol"
                anchors.centerIn: parent
                name: root.files.filterSymbol
                color: KivoPalette.accent
                size: 17
            }
        }
        KivoToolTip {
            text: "Lọc thời gian và dung lượng"
        }

        KivoPopover {
            objectName: "filterPopover"
            width: 280
            padding: 20
            // Every tool's filter bar binds the same flag; only the one on screen opens.
            visible: root.files.showsFilters && root.visible
            onClosed: root.files.showsFilters = false

            ColumnLayout {
                width: 240
                spacing: 16

                Text {
                    text: "Lọc thêm"
                    textFormat: Text.PlainText
                    color: KivoPalette.primary
                    font: KivoFonts.plain(14, Font.DemiBold)
                    Accessible.role: Accessible.Heading
                }
                KivoMenuButton {
                    objectName: "periodPicker"
                    Layout.fillWidth: true
                    bordered: true
                    label: "Thời gian"
                    value: root.files.period
                    entries: root.periods.map(period => ({
                        value: period,
                        title: Translator.kivoVietnamese(period)
                    }))
                    onActivated: value => root.files.period = value
                }
                KivoStepper {
                    objectName: "sizeStepper"
                    Layout.fillWidth: true
                    text: "Từ " + root.files.minimumMB + " MB"
                    value: root.files.minimumMB
                    from: 0
                    to: 20000
                    stepSize: 10
                    onStepped: value => root.files.minimumMB = value
                }
                KivoSoftButton {
                    objectName: "resetFilters"
                    text: "Đặt lại"
                    onClicked: root.files.resetFilters()
                }
            }
        }
    }
}
