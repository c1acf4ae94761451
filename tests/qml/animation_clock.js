.pragma library

// Lets the animation clock run on by `ms` from now. Qt Quick's Timer and every animation run on that
// clock and are stepped in the order they were started, so when this returns each of them that was
// running and due by then has fired or ended, however late a busy machine got to it: a negative
// checked afterwards holds for all of them. What one of them started in its turn may still be to come.
function letRun(testCase, ms) {
    const timer = Qt.createQmlObject("import QtQuick\nTimer {}", testCase, "animation_clock.js")
    let fired = false
    timer.interval = ms
    timer.triggered.connect(() => {
        fired = true
    })
    timer.start()
    testCase.tryVerify(() => fired, ms + 20000, "the animation clock ran on by " + ms + " ms")
    timer.destroy()
}
