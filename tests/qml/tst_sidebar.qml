import QtQuick
import QtTest
import Kivo
import Kivo.preview
import KivoTesting

TestCase {
    id: testCase

    name: "Sidebar"
    // The desktop objects the views are handed.
    readonly property DesktopObjects desktop: ViewModelLab.desktop
    when: windowShown
    visible: true
    width: 208
    height: 900

    Component {
        id: sidebarComponent
        Sidebar {
            // The sample whose navigation the sidebar is handed.
            required property KivoViewModel viewModel
            navigation: viewModel.navigation
            sorting: viewModel.sorting
            busy: viewModel.busy
            defaults: ViewModelLab.desktop.defaults
            width: 208
            height: 900
        }
    }

    function navItems(sidebar) {
        const items = []
        const walk = item => {
            for (let i = 0; i < item.children.length; ++i) {
                const child = item.children[i]
                if (child.page !== undefined && child.selected !== undefined)
                    items.push(child)
                walk(child)
            }
        }
        walk(sidebar)
        return items
    }

    function cleanup() {
        desktop.defaults.companionType = "classic_kivo"
    }

    function test_items_in_order_with_their_titles() {
        const sidebar = createTemporaryObject(sidebarComponent, testCase, { viewModel: PreviewFixtures.model() })
        const items = navItems(sidebar)
        compare(items.map(item => item.page), ["Overview", "Projects", "Studio", "Companion", "History", "Settings"])
        compare(items.map(item => item.title), ["Góc làm việc", "Dự án", "Công cụ", "Linh vật", "Lịch sử", "Cài đặt"])
    }

    function test_the_current_page_is_selected_and_a_click_anywhere_on_a_row_switches() {
        const viewModel = PreviewFixtures.model()
        const sidebar = createTemporaryObject(sidebarComponent, testCase, { viewModel: viewModel })
        const items = navItems(sidebar)
        compare(items.filter(item => item.selected).map(item => item.page), ["Overview"])
        compare(findChild(items[0], "itemBackground").color, KivoPalette.accent)

        const history = items[4]
        mouseClick(history, history.width - 8, history.height / 2)
        compare(viewModel.navigation.pageName, "History")
        compare(items.filter(item => item.selected).map(item => item.page), ["History"])
        compare(findChild(items[0], "itemBackground").color, Qt.color("transparent"))

        viewModel.navigation.pageName = "Match"
        compare(items.filter(item => item.selected).length, 0)
    }

    function test_companion_item_shows_the_chosen_companion_data() {
        return [
            { tag: "classic", stored: "classic_kivo", emoji: "🌱" },
            { tag: "alien is the classic one", stored: "alien", emoji: "🌱" },
            { tag: "cat", stored: "cat", emoji: "🐱" },
            { tag: "cloud", stored: "cloud", emoji: "☁️" },
            { tag: "unknown", stored: "unicorn", emoji: "🌱" }
        ]
    }

    function test_companion_item_shows_the_chosen_companion(data) {
        const sidebar = createTemporaryObject(sidebarComponent, testCase, { viewModel: PreviewFixtures.model() })
        const companion = navItems(sidebar)[3]
        desktop.defaults.companionType = data.stored
        compare(findChild(companion, "emoji").text, data.emoji)
    }

    function test_bottom_group_keeps_its_distance_from_the_last_page_item() {
        const sidebar = createTemporaryObject(sidebarComponent, testCase, { viewModel: PreviewFixtures.model(), height: 300 })
        verify(findChild(sidebar, "bottomSpacer").height >= 16)
        sidebar.height = 900
        const settings = navItems(sidebar)[5]
        const bottom = settings.mapToItem(sidebar, 0, settings.height).y
        verify(bottom > 800, "the settings item stays at the bottom of a tall column")
    }

    function test_companion_card_opens_the_companion_page() {
        const viewModel = PreviewFixtures.model()
        const sidebar = createTemporaryObject(sidebarComponent, testCase, { viewModel: viewModel })
        mouseClick(findChild(sidebar, "SidebarCompanionWidget"))
        compare(viewModel.navigation.pageName, "Companion")
        mouseClick(findChild(sidebar, "PipDropTarget"))
        compare(viewModel.navigation.pageName, "Studio")
    }

    function test_each_press_of_the_companion_card_makes_its_mascot_anew() {
        const viewModel = PreviewFixtures.model()
        const sidebar = createTemporaryObject(sidebarComponent, testCase, { viewModel: viewModel })
        const card = findChild(sidebar, "SidebarCompanionWidget")
        const first = card.mascot
        compare(first.size, 76)
        compare(first.mood, KivoMascot.Welcoming)
        mouseClick(card)
        const second = card.mascot
        verify(second !== first, "the first press makes a new mascot")
        mouseClick(card)
        verify(card.mascot !== second, "the second press makes another")
        compare(card.bounceKey, 2)
        compare(viewModel.navigation.pageName, "Companion")
        compare(card.Accessible.name, "Bấm vào để mở phòng Linh vật")
        let tooltip = null
        for (let i = 0; i < card.data.length; ++i) {
            if (card.data[i] instanceof KivoToolTip)
                tooltip = card.data[i]
        }
        verify(tooltip !== null)
        compare(tooltip.text, "Bấm vào để mở phòng Linh vật")
    }
}
