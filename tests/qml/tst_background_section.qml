import QtQuick
import QtTest
import Kivo
import Kivo.preview
import KivoTesting

// The background-mode section of the personal settings over the process's background manager: the
// taskbar preference in the test's preferences file, and the autostart entry in the test's
// configuration folder.
TestCase {
    id: testCase

    name: "BackgroundSection"
    // The desktop objects the views are handed.
    readonly property DesktopObjects desktop: ViewModelLab.desktop
    when: windowShown
    visible: true
    width: 620
    height: 1600

    Component {
        id: viewComponent
        SettingsView {
            defaults: ViewModelLab.desktop.defaults
            backgroundMode: ViewModelLab.desktop.backgroundMode
            width: 620
            height: 1600
        }
    }

    readonly property string entry: ViewModelLab.configFolder() + "/autostart/kivo.desktop"

    function init() {
        ViewModelLab.forgetDefault("kivo_hide_dock_when_closed")
        ViewModelLab.blockAutostart(false)
        desktop.backgroundMode.setLaunchAtLogin(false)
    }

    function open() {
        const view = createTemporaryObject(viewComponent, testCase, { viewModel: PreviewFixtures.model() })
        verify(view)
        findChild(view, "tabMenu").activated("personal")
        waitForRendering(view)
        const background = findChild(view, "BackgroundModeSettingsSection")
        verify(background)
        return background
    }

    function test_the_texts_name_the_taskbar_and_the_computer() {
        const background = open()
        compare(findChild(background, "hideDockSwitch").text, "Ẩn biểu tượng trên thanh tác vụ khi đóng cửa sổ")
        compare(findChild(background, "launchAtLoginSwitch").text, "Khởi động cùng máy tính (Launch at Login)")
    }

    function test_turning_the_taskbar_switch_off_stores_it_and_comes_back() {
        const background = open()
        const toggle = findChild(background, "hideDockSwitch")
        compare(toggle.checked, true, "absent reads as on")

        mouseClick(toggle)
        compare(toggle.checked, false)
        compare(ViewModelLab.storedDefault("kivo_hide_dock_when_closed"), "false")
        compare(desktop.backgroundMode.hideDockWhenClosed, false)

        // A change made elsewhere shows at once.
        desktop.defaults.hideDockWhenClosed = true
        compare(toggle.checked, true)
    }

    function test_the_login_switch_writes_and_removes_the_autostart_entry() {
        const background = open()
        const toggle = findChild(background, "launchAtLoginSwitch")
        compare(toggle.checked, false)
        mouseClick(toggle)
        compare(toggle.checked, true)
        compare(desktop.backgroundMode.isLaunchAtLoginEnabled, true)
        compare(ViewModelLab.autostartEntry(), entry, "the entry is in the test's configuration folder")

        mouseClick(toggle)
        compare(toggle.checked, false)
        compare(ViewModelLab.autostartEntry(), "")
    }

    function test_a_login_entry_that_cannot_be_written_turns_the_switch_back_and_says_why() {
        ViewModelLab.blockAutostart(true)
        const background = open()
        const toggle = findChild(background, "launchAtLoginSwitch")
        const why = findChild(background, "launchAtLoginError")
        verify(!why.visible)
        mouseClick(toggle)
        compare(toggle.checked, false)
        compare(desktop.backgroundMode.isLaunchAtLoginEnabled, false)
        compare(ViewModelLab.autostartEntry(), "")
        verify(why.visible, "the switch that turned back says why")
        verify(why.text.startsWith("Không bật được khởi động cùng máy tính: "), why.text)
        verify(why.text.indexOf("autostart") >= 0, "it names the entry: " + why.text)

        // Once the entry can be written, the next change succeeds and the reason goes.
        ViewModelLab.blockAutostart(false)
        mouseClick(toggle)
        compare(toggle.checked, true)
        verify(!why.visible)
    }
}
