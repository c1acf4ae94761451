.pragma library

// How the tests wait for what proves their point, rather than for a while.

// Lets the animation clock run on by `ms` from now. Qt Quick's Timer and every animation run on that
// clock and are stepped in the order they were started, so when this returns each of them that was
// running and due by then has fired or ended, however late a busy machine got to it: a negative
// checked afterwards holds for all of them. What one of them started in its turn may still be to come.
function letAnimationsRun(testCase, ms) {
    const timer = Qt.createQmlObject("import QtQuick\nTimer {}", testCase, "waits.js")
    let fired = false
    timer.interval = ms
    timer.triggered.connect(() => {
        fired = true
    })
    timer.start()
    testCase.tryVerify(() => fired, ms + 20000, "the animation clock ran on by " + ms + " ms")
    timer.destroy()
}

// Destroys `item` and waits until it has gone from its parent, so that what its going does (a
// warning among it) happens inside the test.
function destroy(testCase, item) {
    const parent = item.parent
    const shown = () => {
        for (let index = 0; index < parent.children.length; ++index) {
            if (parent.children[index] === item)
                return true
        }
        return false
    }
    item.destroy()
    testCase.tryVerify(() => !shown(), 20000, "the item went")
}

// The hover effect (KivoInteraction) of an item that grows and rises under the pointer: while it is not
// active the item's scale and lift have nothing to move towards but their rest, so a check of them
// needs no wait for an animation that could not have started. Null when the item has none.
function hoverEffect(item) {
    for (let index = 0; index < item.resources.length; ++index) {
        if (item.resources[index].hoverScale !== undefined)
            return item.resources[index]
    }
    return null
}
