pragma ComponentBehavior: Bound
import QtQuick
import QtTest
import Kivo
import KivoTesting
import "waits.js" as Waits

TestCase {
    id: testCase
    name: "KivoActionAnimation"
    when: windowShown
    visible: true
    width: 400
    height: 300

    property int finishes: 0
    property real finishedAt: 0

    Component {
        id: cardComponent
        KivoActionAnimation {
            feedback: ({ id: "first", kind: "move", name: "brief.pdf", isFolder: false })
            onFinish: {
                testCase.finishes += 1
                testCase.finishedAt = ViewModelLab.steadyMs()
            }
        }
    }
    Component {
        id: stillComponent
        KivoActionAnimation { playing: false }
    }
    // A card of its own, told apart from the counted ones by its spy.
    Component {
        id: otherComponent
        KivoActionAnimation {
            feedback: ({ id: "other", kind: "move", name: "brief.pdf", isFolder: false })
        }
    }
    SignalSpy {
        id: otherFinishes
        signalName: "finish"
    }
    KivoCartoonFlight {
        id: flight
        startX: -90
        endX: 80
    }
    Rectangle {
        id: photo
        width: 32
        height: 40
        color: "#e67828"
    }

    function init() {
        finishes = 0
        finishedAt = 0
    }

    function cleanup() {
        Platform.reduceMotion = false
    }

    function record(kind, fields) {
        return Object.assign({ id: kind, kind: kind, name: "Bản vẽ.pdf", isFolder: false }, fields || {})
    }

    function still(kind, phase, fields) {
        return createTemporaryObject(stillComponent, testCase, { feedback: record(kind, fields), phase: phase })
    }

    // A part of the scene that plays for the card's kind.
    function part(card, name) {
        const scene = card.kind === "trash" ? "trashScene" : card.kind === "rename" ? "renameScene" : "moveScene"
        verify(findChild(card, scene).visible, scene)
        return findChild(findChild(card, scene), name)
    }

    function test_finish_runs_once_when_the_timeline_ends() {
        const started = ViewModelLab.steadyMs()
        const card = createTemporaryObject(cardComponent, testCase)
        compare(card.phase, 0)
        compare(card.opacity, 1)
        tryCompare(card, "phase", 1, 20000)
        tryCompare(card, "phase", 2, 20000)
        tryCompare(testCase, "finishes", 1, 20000)
        verify(finishedAt - started >= 1470, "the timeline lasts about 1.48 s, not " + (finishedAt - started))
        compare(card.opacity, 0)
        // Not again within the timeline's shortest steps.
        Waits.letAnimationsRun(testCase, 300)
        compare(finishes, 1)
    }

    // A card made right after it finishes after it would have.
    function test_a_card_that_goes_early_never_finishes() {
        const card = createTemporaryObject(cardComponent, testCase)
        otherFinishes.clear()
        otherFinishes.target = createTemporaryObject(otherComponent, testCase)
        tryCompare(card, "phase", 1, 20000)
        card.destroy()
        tryCompare(otherFinishes, "count", 1, 20000)
        compare(finishes, 0)
    }

    function test_a_new_record_restarts_the_card_and_the_old_one_never_finishes() {
        const card = createTemporaryObject(cardComponent, testCase)
        tryCompare(card, "phase", 2, 20000)
        const replaced = ViewModelLab.steadyMs()
        card.feedback = record("trash", { id: "second" })
        compare(card.phase, 0)
        compare(card.opacity, 1)
        compare(card.shown, true)
        tryCompare(testCase, "finishes", 1, 20000)
        verify(finishedAt - replaced >= 1470, "the new card plays its whole timeline")
        Waits.letAnimationsRun(testCase, 300)
        compare(finishes, 1)
    }

    function test_reduced_motion_shows_title_and_name_only_and_keeps_the_fade() {
        Platform.reduceMotion = true
        const started = ViewModelLab.steadyMs()
        const card = createTemporaryObject(cardComponent, testCase)
        // Every step of the fade is noted as it happens: a busy machine may run the short fade
        // between two looks at the card.
        let midFade = false
        card.opacityChanged.connect(() => { midFade = midFade || (card.opacity > 0 && card.opacity < 1) })
        verify(!findChild(card, "stage").visible)
        verify(findChild(card, "title").visible)
        compare(findChild(card, "title").text, "Về đúng chỗ rồi!")
        compare(findChild(card, "name").text, "brief.pdf")
        compare(card.height, findChild(card, "title").parent.height + findChild(card, "name").height + 8 + 28)

        tryCompare(card, "phase", 1, 20000)
        compare(card.pose.action, 1, "the pose changes without animation")
        tryCompare(card, "phase", 2, 20000)
        compare(card.pose.landing, 1)
        compare(card.opacity, 1, "nothing visible changes before the fade")
        tryCompare(testCase, "finishes", 1, 20000)
        verify(midFade, "the fade still animates")
        verify(finishedAt - started >= 1470)
    }

    function test_titles_and_backdrops_by_kind() {
        const cases = [
            { kind: "trash", title: "Đã vào Thùng rác", tint: "teal" },
            { kind: "rename", title: "Tên mới, gọn rồi!", tint: "purple" },
            { kind: "move", title: "Về đúng chỗ rồi!", tint: "purple" },
            { kind: "undo", title: "Đã đưa về như cũ", tint: "purple" }
        ]
        for (const c of cases) {
            const card = still(c.kind, 0)
            compare(findChild(card, "title").text, c.title)
            const backdrop = findChild(card, "backdrop").color
            const tint = card.pose[c.tint]
            fuzzyCompare(backdrop.a, 0.1, 0.005, c.kind)
            fuzzyCompare(backdrop.r, tint.r, 0.01, c.kind)
            fuzzyCompare(backdrop.g, tint.g, 0.01, c.kind)
        }
    }

    function test_undo_plays_the_move_scene_with_the_curved_arrow_and_no_eyes() {
        const undo = still("undo", 2)
        compare(part(undo, "targetSymbol").name, "arrow.uturn.backward.circle.fill")
        verify(!part(undo, "eyes").visible)
        const move = still("move", 2)
        compare(part(move, "targetSymbol").name, "folder.fill")
        verify(part(move, "eyes").visible)
        fuzzyCompare(part(move, "eyeWhite1").height, 4, 0.01, "the right eye winks")
        compare(part(move, "eyeWhite0").height, 14)
        compare(part(move, "pupil1").opacity, 0)
        compare(part(still("move", 1), "eyeWhite1").height, 14)
    }

    function test_the_flying_file_is_the_picture_or_a_symbol() {
        compare(part(still("trash", 0), "paperSymbol").name, "doc.text.fill")
        compare(part(still("trash", 0, { isFolder: true }), "paperSymbol").name, "folder.fill")
        compare(part(still("move", 0, { isFolder: true }), "paperSymbol").name, "folder.fill")

        let grabbed = null
        photo.grabToImage(result => grabbed = result.image)
        tryVerify(() => grabbed !== null)
        const card = still("trash", 0, { image: grabbed })
        verify(part(card, "paperPicture").visible)
        verify(!part(card, "paperSymbol").visible)
    }

    function test_rename_tag_shows_the_document_even_for_a_folder_and_two_lines_at_most() {
        const longName = "2024-06-12 Acme báo giá phiên bản cuối cùng đã được khách hàng duyệt lần thứ ba.pdf"
        const card = still("rename", 0, { isFolder: true, name: longName })
        compare(part(card, "tagSymbol").name, "doc.text.fill")
        const tagName = part(card, "tagName")
        compare(tagName.width, 165)
        compare(findChild(tagName, "label").lineCount, 2)
        verify(tagName.shownText.indexOf("…") > 0 && tagName.shownText.endsWith("ba.pdf"), tagName.shownText)
    }

    function test_a_long_name_stays_on_one_line_and_the_card_keeps_its_width() {
        const card = still("move", 0, { name: "Một cái tên rất rất dài ".repeat(8) + ".pdf" })
        compare(card.width, 290)
        const name = findChild(card, "name")
        compare(findChild(name, "label").lineCount, 1)
        verify(name.shownText.indexOf("…") > 0 && name.shownText.endsWith(".pdf"), "its end in view: " + name.shownText)
    }

    function test_the_flight_follows_its_arc() {
        flight.progress = 0
        compare(flight.x, -90)
        compare(flight.y, -4)
        fuzzyCompare(flight.angle, -0.2, 1e-9)
        flight.progress = 0.38
        fuzzyCompare(flight.y, -18.44, 0.01, "the top of the arc")
        flight.progress = 1
        compare(flight.x, 80)
        compare(flight.y, 20)
        fuzzyCompare(flight.angle, 0.4, 1e-9)
    }

    function test_confetti_bursts_onto_its_ellipse_in_the_landing_pose_only() {
        for (const phase of [0, 1]) {
            const card = still("trash", phase)
            for (let i = 0; i < 8; ++i)
                compare(findChild(card, "confetti" + i).opacity, 0)
        }
        const card = still("trash", 2)
        for (let i = 0; i < 8; ++i) {
            const piece = findChild(card, "confetti" + i)
            compare(piece.opacity, 1)
            const move = piece.transform[1]
            fuzzyCompare(move.x, 126 * Math.cos(i * Math.PI / 4), 1e-6)
            fuzzyCompare(move.y, 44 * Math.sin(i * Math.PI / 4), 1e-6)
            compare(piece.transform[2].xScale, 1)
        }
    }

    function test_the_landing_spring_overshoots() {
        let highest = 0
        for (let t = 0; t < 0.7; t += 0.005)
            highest = Math.max(highest, Motion.springValue(Motion.feedbackLanding, t))
        verify(highest > 1.1, "a bouncy landing, " + highest)
        compare(Motion.springValue(Motion.feedbackLanding, 0), 0)
        compare(Motion.springValue(Motion.feedbackLanding, 2), 1)
    }
}
