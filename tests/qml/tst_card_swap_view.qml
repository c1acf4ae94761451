import QtQuick
import QtTest
import Kivo
import "waits.js" as Waits

TestCase {
    id: testCase

    name: "CardSwapView"
    width: 800
    height: 600
    visible: true
    when: windowShown

    Component {
        id: stackComponent
        CardSwapView {}
    }
    SignalSpy {
        id: selected
        signalName: "cardSelected"
    }
    SignalSpy {
        id: ticks
        signalName: "triggered"
    }

    function init() {
        Platform.reduceMotion = true
    }
    function cleanup() {
        Platform.reduceMotion = false
    }

    function card(id, title) {
        return { id: id, title: title ?? id, subtitle: "", icon: "sparkles", gradient: ["#336", "#113"] }
    }

    function stack(properties) {
        const made = createTemporaryObject(stackComponent, testCase, Object.assign({ auto: false, x: 20, y: 20 }, properties))
        selected.clear()
        selected.target = made
        return made
    }

    // Until the stack's timer has ticked twice from now and each tick's check, queued behind it on the
    // animation clock, is done.
    function twoTicks(view) {
        ticks.target = findChild(view, "swapTimer")
        ticks.clear()
        tryVerify(() => ticks.count >= 2, 20000)
        Waits.letAnimationsRun(testCase, 0)
    }

    function cardItem(view, id) {
        return findChild(view, "card_" + id)
    }

    function centreOf(view, id) {
        const item = cardItem(view, id)
        return item.mapToItem(view, item.width / 2, item.height / 2)
    }

    function test_the_frame_and_the_fan() {
        const view = stack({})
        compare(view.cards.length, 6)
        compare(view.width, 356)
        compare(view.height, 374)
        compare(view.order, ["denim", "kraft", "acrylic", "wood", "leather", "hologram"])

        // Slot 5: displaced by (170, −130), scaled to 0.725 and turned 6° clockwise about the centre.
        const turn = 6 * Math.PI / 180
        const dx = 0.725 * 170, dy = 0.725 * -130
        const expected = Qt.point(view.width / 2 + dx * Math.cos(turn) - dy * Math.sin(turn),
                                  view.height / 2 + dx * Math.sin(turn) + dy * Math.cos(turn))
        const centre = centreOf(view, "hologram")
        fuzzyCompare(centre.x, expected.x, 0.01)
        fuzzyCompare(centre.y, expected.y, 0.01)
        compare(cardItem(view, "hologram").shownScale, 0.725)
        const front = centreOf(view, "denim")
        fuzzyCompare(front.x, view.width / 2, 0.01)
        fuzzyCompare(front.y, view.height / 2, 0.01)
        verify(cardItem(view, "denim").z > cardItem(view, "kraft").z)
    }

    function test_seven_cards_keep_four_steps_and_the_smallest_scale() {
        const cards = [card("a"), card("b"), card("c"), card("d"), card("e"), card("f"), card("g")]
        const view = stack({ cards: cards })
        compare(view.width, 196 + 34 * 4 + 24)
        compare(cardItem(view, "g").shownScale, 0.72)
    }

    function test_a_click_on_the_front_card_turns_the_stack() {
        const view = stack({})
        const front = centreOf(view, "denim")
        mouseClick(view, front.x - 40, front.y)
        compare(selected.count, 1)
        compare(selected.signalArguments[0][0].id, "kraft")
        compare(view.order[5], "denim")
        compare(view.order[0], "kraft")
    }

    function test_a_click_on_a_card_behind_does_nothing() {
        const view = stack({})
        // The top right corner of the card at slot 1 sticks out behind the front card.
        const behind = cardItem(view, "kraft")
        const corner = behind.mapToItem(view, behind.width - 20, 20)
        mouseClick(view, corner.x, corner.y)
        compare(selected.count, 0)
        compare(view.order[0], "denim")
    }

    function test_a_drag_turns_past_55_points_and_springs_back_otherwise() {
        const view = stack({})
        view.dragMoved(Qt.point(55, 10))
        verify(view.isDragging)
        fuzzyCompare(view.dragOffset.x, 55 / (55 * 0.0022 + 1), 1e-9)
        fuzzyCompare(view.dragOffset.y, 4, 1e-9)
        view.dragEnded(Qt.point(55, 10), Qt.point(0, 0))
        verify(!view.isDragging)
        compare(view.order[0], "denim")
        compare(view.dragOffset, Qt.point(0, 0))
        compare(selected.count, 0)

        view.dragEnded(Qt.point(55.1, 0), Qt.point(0, 0))
        compare(view.order[0], "kraft")
        compare(selected.count, 1)
        // A short pull flung hard enough counts where it would end.
        view.dragEnded(Qt.point(-20, 0), Qt.point(-705, 0))
        compare(view.order[0], "acrylic")
        view.dragEnded(Qt.point(-20, 0), Qt.point(-700, 0))
        compare(view.order[0], "acrylic")
    }

    function test_a_real_drag_of_the_front_card() {
        const view = stack({})
        const front = centreOf(view, "denim")
        mousePress(view, front.x, front.y)
        for (let step = 1; step <= 12; ++step)
            mouseMove(view, front.x + step * 10, front.y, 5)
        verify(view.isDragging)
        verify(view.dragOffset.x > 90)
        mouseRelease(view, front.x + 120, front.y)
        verify(!view.isDragging)
        compare(view.order[0], "kraft")
        compare(selected.count, 1)
    }

    function test_one_card_never_turns() {
        const view = stack({ cards: [card("solo")], auto: true, every: 0.05 })
        compare(view.width, 196 + 58)
        compare(view.height, 246 + 50)
        const front = centreOf(view, "solo")
        mouseClick(view, front.x, front.y)
        view.dragEnded(Qt.point(300, 0), Qt.point(2000, 0))
        twoTicks(view)
        compare(selected.count, 0)
        compare(view.order, ["solo"])
        compare(view.dragOffset, Qt.point(0, 0))
    }

    function test_a_card_missing_from_the_order_stands_in_front() {
        const view = stack({ cards: [card("a"), card("b"), card("c")], order: ["a", "b", "x"] })
        compare(view.order, ["a", "b", "x"])
        compare(view.slotOf(view.cards[2]), 0)
        const missing = centreOf(view, "c")
        const front = centreOf(view, "a")
        fuzzyCompare(missing.x, front.x, 0.01)
        fuzzyCompare(missing.y, front.y, 0.01)
        // An order of the wrong length is put right when the stack is shown again.
        view.visible = false
        view.order = ["a"]
        view.visible = true
        compare(view.order, ["a", "b", "c"])
    }

    function test_the_stack_turns_by_itself_but_not_under_the_pointer() {
        // The pointer starts away from the stack.
        mouseMove(testCase, 790, 590)
        const view = stack({ auto: true, every: 0.2 })
        tryCompare(view, "order", ["kraft", "acrylic", "wood", "leather", "hologram", "denim"], 20000)
        mouseMove(view, view.width / 2, view.height / 2)
        tryCompare(view, "isHovered", true)
        const held = view.order[0]
        const turns = selected.count
        twoTicks(view)
        compare(view.order[0], held)
        compare(selected.count, turns)

        // Leaving makes up none of the skipped ticks: with the timer held, nothing turns by the time its
        // next tick would have come.
        const timer = findChild(view, "swapTimer")
        timer.stop()
        mouseMove(testCase, 790, 590)
        tryCompare(view, "isHovered", false)
        Waits.letAnimationsRun(testCase, timer.interval)
        compare(selected.count, turns)
        view.startTimer()
        tryVerify(() => selected.count === turns + 1, 20000)
    }

    function test_a_hidden_stack_stops_its_timer() {
        const view = stack({ auto: true, every: 0.1 })
        const timer = findChild(view, "swapTimer")
        verify(timer.running)
        view.visible = false
        verify(!timer.running)
    }
}
