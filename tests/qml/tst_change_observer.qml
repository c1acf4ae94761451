import QtQuick
import QtTest
import Kivo

TestCase {
    name: "KivoOnChange"

    Component {
        id: observerComponent
        KivoOnChange {
            property var received: []
            onPerform: newValue => received.push(newValue)
        }
    }

    function test_runs_only_after_a_real_change() {
        const observer = createTemporaryObject(observerComponent, this, { value: 1 })
        compare(observer.received.length, 0, "not for the first value")
        observer.value = 1
        compare(observer.received.length, 0, "not for the same value")
        observer.value = 2
        compare(observer.received, [2])
        observer.value = 2
        observer.value = 3
        compare(observer.received, [2, 3])
    }

    function test_lists_compare_by_content() {
        const observer = createTemporaryObject(observerComponent, this, { value: ["a"] })
        observer.value = ["a"]
        compare(observer.received.length, 0)
        observer.value = ["a", "b"]
        compare(observer.received.length, 1)
    }
}
