pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Kivo

// The main window's content: the sidebar and the detail column with one page at a time, and what
// belongs to the window rather than to a page — the gates, the toolbar, the read-only, folder and
// session banners, the busy indicator, the action-feedback card, the plan sheet and the error alert.
// Every page change goes through the view model's navigation.
Item {
    id: root

    required property KivoViewModel viewModel
    required property UserDefaults defaults
    required property Notifications notifications
    required property BackgroundMode backgroundMode
    required property DesktopCompanionController desktopCompanion
    readonly property PageNavigation navigation: viewModel.navigation
    // The open plan, which the plan sheet shows.
    readonly property ReviewFeature review: viewModel.review
    // Whether a folder is granted yet, and the mode the toolbar switches.
    readonly property SettingsFeature settings: viewModel.settings
    // The window's title: the page's name, also while a gate stands in for the page. The tools page
    // is headed by the tool it shows, and so is the window.
    readonly property string title: navigation.pageName === "Studio" ? StudioTools.toolTitle(viewModel.studioSectionName)
                                                                     : Translator.kivoVietnamese(navigation.pageName)
    readonly property alias showsMode: toolbar.showsMode
    // The scan of this showing is still to come.
    property bool scanPending: true
    // The desktop mascot floats above every window. Where it stands against this window's right edge
    // (its corner, over a maximised window), the detail column keeps its controls out from under it.
    readonly property int mascotKeepOut: Window.window
                                         ? desktopCompanion.rightKeepOut(
                                               Qt.rect(Window.window.x, Window.window.y, Window.window.width,
                                                       Window.window.height),
                                               desktopCompanion.area)
                                         : 0

    implicitWidth: 1100
    implicitHeight: 780

    T.SplitView {
        anchors.fill: parent
        orientation: Qt.Horizontal

        handle: Rectangle {
            implicitWidth: 1
            color: KivoPalette.withAlpha(KivoPalette.accent, 0.1)
            containmentMask: Item {
                x: -4
                width: 9
                height: parent ? parent.height : 0
            }
        }

        // While the onboarding stands in for the page, the sidebar rests: its items would switch the
        // page hidden behind it, by a click or by the keys of someone finding their way with Tab.
        Sidebar {
            objectName: "sidebar"
            navigation: root.navigation
            sorting: root.viewModel.sorting
            busy: root.viewModel.busy
            defaults: root.defaults
            enabled: root.viewModel.onboardingCompleted
            T.SplitView.minimumWidth: 190
            T.SplitView.preferredWidth: 208
            T.SplitView.maximumWidth: 240
        }

        KivoPage {
            objectName: "detailColumn"
            T.SplitView.fillWidth: true

            ColumnLayout {
                objectName: "detailContent"
                anchors.fill: parent
                anchors.rightMargin: root.mascotKeepOut
                spacing: 0

                WindowToolbar {
                    id: toolbar
                    Layout.fillWidth: true
                    settings: root.settings
                    dryRun: root.viewModel.dryRun
                    busy: root.viewModel.busy
                    onScanRequested: root.viewModel.scan()
                }
                // While the data folder cannot be written: everything shows, nothing changes.
                SessionBanner {
                    objectName: "readOnlyBanner"
                    Layout.fillWidth: true
                    notice: root.viewModel.readOnly.text
                    visible: root.viewModel.readOnly.shown
                }
                FolderBanner {
                    objectName: "folderBanner"
                    Layout.fillWidth: true
                    navigation: root.navigation
                    visible: root.viewModel.onboardingCompleted && !root.settings.hasGrants
                }
                Item {
                    Layout.fillWidth: true
                    Layout.fillHeight: true

                    T.StackView {
                        id: pages
                        objectName: "pages"
                        anchors.fill: parent
                        clip: true

                        // A page change replaces the page by a new one that rises 6 points into place
                        // as the old one sinks and fades; under reduced motion it simply changes.
                        replaceEnter: Transition {
                            enabled: !Platform.reduceMotion
                            ParallelAnimation {
                                NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 180; easing.type: Easing.InOutQuad }
                                NumberAnimation { property: "y"; from: 6; to: 0; duration: 180; easing.type: Easing.InOutQuad }
                            }
                        }
                        replaceExit: Transition {
                            enabled: !Platform.reduceMotion
                            ParallelAnimation {
                                NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 180; easing.type: Easing.InOutQuad }
                                NumberAnimation { property: "y"; from: 0; to: 6; duration: 180; easing.type: Easing.InOutQuad }
                            }
                        }

                        // The host is pushed by its file: a component of this file would be bound
                        // to it, and the stack makes its pages in a context of its own.
                        function host(page: string): var {
                            return { viewModel: root.viewModel, defaults: root.defaults,
                                     backgroundMode: root.backgroundMode, desktopCompanion: root.desktopCompanion,
                                     page: page }
                        }

                        // Every host the stack holds, the one shown and those on their way out.
                        function releaseAll() {
                            for (let i = 0; i < children.length; ++i) {
                                const host = children[i] as PageHost
                                if (host)
                                    host.release()
                            }
                        }

                        // The page the stack shows, or is about to: the last one it was handed.
                        property string shownPage
                        // Shows the view model's page now, unless it is shown already: of the pages
                        // asked for while the program was busy, only the last is made.
                        function follow() {
                            const page = root.navigation.pageName
                            if (page === shownPage)
                                return
                            shownPage = page
                            // A change while pages still come and go: those still on their way
                            // give up their views now, the one shown too, and the new page simply
                            // appears (a transition would keep the stack from deleting any of them).
                            const hurried = busy
                            if (hurried)
                                releaseAll()
                            replace(Qt.resolvedUrl("PageHost.qml"), host(page),
                                    Platform.reduceMotion || hurried ? T.StackView.Immediate
                                                                     : T.StackView.ReplaceTransition)
                        }

                        Component.onCompleted: {
                            shownPage = root.navigation.pageName
                            push(Qt.resolvedUrl("PageHost.qml"), host(shownPage), T.StackView.Immediate)
                        }
                    }
                    // Clicks on the sidebar made while a page was being made are read together once
                    // it is done. Each page they ask for is made only once that input has been
                    // handled, so the pages the user has already left are never made and the window
                    // follows the last click at once.
                    KivoOnChange {
                        value: root.navigation.pageName
                        onPerform: following.restart()
                    }
                    Timer {
                        id: following
                        interval: 0
                        onTriggered: pages.follow()
                    }
                    KivoBusyIndicator {
                        objectName: "busyIndicator"
                        anchors.top: pages.top
                        anchors.right: pages.right
                        anchors.margins: 6
                        running: root.viewModel.busy
                    }
                }
                SessionBanner {
                    objectName: "sessionBanner"
                    Layout.fillWidth: true
                    notice: root.viewModel.sessionNotice.text
                    visible: root.viewModel.sessionNotice.shown
                }
            }
        }
    }

    // What Tab reaches on a page, a tool or a panel scrolls into view.
    KivoFocusReveal {}

    // The finished action's card over the bottom trailing corner. It takes no input, so clicks
    // reach the page below; a newer feedback replaces the card by a new one.
    Repeater {
        id: feedback

        readonly property string shownId: root.viewModel.feedbackId

        model: shownId === "" ? [] : [shownId]

        delegate: KivoActionAnimation {
            required property string modelData
            objectName: "feedbackCard"
            anchors.right: root.right
            anchors.bottom: root.bottom
            anchors.margins: 20
            enabled: false
            feedback: root.viewModel.feedback
            onFinish: root.viewModel.finishFeedback(modelData)
        }
    }

    Connections {
        target: root.notifications
        function onKivoNavigatePage(page: string) {
            root.navigation.pageName = page
        }
    }

    // One scan each time the content is shown. The engine starts on a thread of its own and may not
    // run yet when the window first shows; the scan then waits for it.
    function scanOnce() {
        if (scanPending && viewModel.engineRunning) {
            scanPending = false
            viewModel.scan()
        }
    }

    Component.onCompleted: scanOnce()

    Connections {
        target: root.viewModel
        function onEngineRunningChanged() {
            root.scanOnce()
        }
    }

    KivoSheet {
        id: planSheet
        objectName: "planSheet"
        title: "Kivo"
        width: 720
        height: 560
        minimumWidth: 720
        maximumWidth: 720
        minimumHeight: 560
        maximumHeight: 560
        visible: root.review.hasPlan
        // Escape stands for "Đóng", which waits while an action runs.
        escapeCloses: !root.viewModel.busy
        // What a run left undone is not dropped without asking.
        holdsClose: root.review.leftByRun
        onDismissed: root.review.dismiss()
        onCloseHeld: (planContent.itemAt(0) as PlanView).askToClose()

        // A new content for every plan opened, so that names typed for one never reach the next.
        Repeater {
            id: planContent
            model: root.review.hasPlan ? 1 : 0

            delegate: PlanView {
                width: planSheet.width
                height: planSheet.height
                viewModel: root.viewModel
                reviewFeature: root.review
                onCloseRequested: planSheet.close()
            }
        }
    }

    // While the plan sheet is open it shows the error itself: this window takes no input then.
    KivoAlert {
        id: alert
        objectName: "errorAlert"
        title: "Chưa thể thực hiện"
        message: Translator.kivoMessageVietnamese(root.viewModel.error.text)
        buttonText: "Đã hiểu"
        visible: root.viewModel.error.shown && !root.review.hasPlan
        // Closed because the sheet opened (a restart brings back a sheet after telling why), the error
        // is not read yet: the sheet shows it in its turn.
        onClosed: {
            if (!root.review.hasPlan)
                root.viewModel.dismissError()
        }
    }
}
