import QtQuick
import QtTest
import Kivo

TestCase {
    id: testCase

    name: "KivoStepper"
    when: windowShown
    visible: true
    width: 400
    height: 200

    Component {
        id: stepperComponent
        KivoStepper {
            x: 20
            y: 20
            text: "Từ " + value + " MB"
        }
    }
    SignalSpy {
        id: steps
        signalName: "stepped"
    }

    function makeStepper(properties) {
        const stepper = createTemporaryObject(stepperComponent, testCase, properties)
        steps.clear()
        steps.target = stepper
        return stepper
    }

    function press(stepper, name) {
        mouseClick(findChild(stepper, name))
    }

    function test_shows_the_value_and_asks_for_the_next_one() {
        const stepper = makeStepper({ value: 10, from: 0, to: 20000, stepSize: 10 })
        compare(findChild(stepper, "title").text, "Từ 10 MB")
        press(stepper, "increase")
        compare(steps.count, 1)
        compare(steps.signalArguments[0][0], 20)
        compare(stepper.value, 10, "the caller stores the value")
        press(stepper, "decrease")
        compare(steps.signalArguments[1][0], 0)
    }

    function test_bounds_data() {
        return [
            { tag: "at the lower bound", value: 1, from: 1, to: 99999, step: 1, canDecrease: false, canIncrease: true, up: 2 },
            { tag: "at the upper bound", value: 99999, from: 1, to: 99999, step: 1, canDecrease: true, canIncrease: false, down: 99998 },
            { tag: "a step past the end stops at it", value: 19995, from: 0, to: 20000, step: 10, canDecrease: true, canIncrease: true, up: 20000, down: 19985 },
            { tag: "stored below the range", value: 60, from: 71, to: 100, step: 1, canDecrease: false, canIncrease: true, up: 71 },
            { tag: "stored above the range", value: 100000, from: 1, to: 99999, step: 1, canDecrease: true, canIncrease: false, down: 99999 }
        ]
    }

    function test_bounds(data) {
        const stepper = makeStepper({ value: data.value, from: data.from, to: data.to, stepSize: data.step })
        compare(findChild(stepper, "decrease").enabled, data.canDecrease)
        compare(findChild(stepper, "increase").enabled, data.canIncrease)
        press(stepper, "increase")
        press(stepper, "decrease")
        const asked = [data.up, data.down].filter(value => value !== undefined)
        compare(steps.count, asked.length)
        for (let i = 0; i < asked.length; ++i)
            compare(steps.signalArguments[i][0], asked[i])
        compare(stepper.value, data.value, "nothing is written back")
        compare(findChild(stepper, "title").text, "Từ " + data.value + " MB", "shown as given")
    }

    function test_arrow_keys_step_with_the_focus() {
        const stepper = makeStepper({ value: 5, from: 0, to: 10 })
        stepper.forceActiveFocus()
        keyClick(Qt.Key_Up)
        keyClick(Qt.Key_Down)
        compare(steps.count, 2)
        compare(steps.signalArguments[0][0], 6)
        compare(steps.signalArguments[1][0], 4)
    }

    function test_a_disabled_stepper_asks_nothing() {
        const stepper = makeStepper({ value: 5, from: 0, to: 10, enabled: false })
        press(stepper, "increase")
        stepper.increase()
        compare(steps.count, 0)
    }
}
