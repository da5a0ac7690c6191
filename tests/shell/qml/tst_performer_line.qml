import QtQuick
import QtTest
import Zefo.Foundation
import Zefo.TestSupport

Item {
    id: scene
    width: 600
    height: 200

    PerformerLine {
        id: line
        width: 500
    }
    SignalSpy { id: followed; target: line; signalName: "followed" }
    // A player view's artist line: one line that slides when it does not fit.
    PerformerLine {
        id: narrow
        y: 60
        width: 120
        marquee: true
    }

    TestCase {
        name: "PerformerLine"
        when: windowShown

        function init() {
            line.linked = true
            line.links = TestShell.performers([])
            followed.clear()
        }

        // The texts drawn inside `item`, left to right, links marked with brackets.
        function drawn(item) {
            const found = []
            const walk = (node) => {
                for (let i = 0; i < node.children.length; ++i) {
                    const child = node.children[i]
                    if (!child.visible)
                        continue
                    if (child.text !== undefined && child.text !== "") {
                        const link = child.Accessible.role === Accessible.Link
                        found.push({ x: child.mapToItem(item, 0, 0).x, text: link ? "[" + child.text + "]" : child.text })
                    }
                    walk(child)
                }
            }
            walk(item)
            return found.sort((a, b) => a.x - b.x).map(entry => entry.text).join("")
        }

        // Waits for the rows to be laid out before reading what is drawn.
        function expectDrawn(expected, message) {
            tryVerify(() => drawn(line) === expected, 1000, message + ": " + drawn(line))
        }

        function linkNamed(item, name) {
            for (let i = 0; i < item.children.length; ++i) {
                const child = item.children[i]
                if (child.Accessible.role === Accessible.Link && child.text === name)
                    return child
                const inner = linkNamed(child, name)
                if (inner)
                    return inner
            }
            return null
        }

        function test_names_joined_by_commas_data() {
            return [
                { tag: "none", names: [], linked: "", resting: "" },
                { tag: "one", names: ["Orbit Lane"], linked: "[Orbit Lane]", resting: "Orbit Lane" },
                { tag: "three", names: ["Orbit Lane", "Mira Vale", "Lantern Hall"],
                  linked: "[Orbit Lane], [Mira Vale], [Lantern Hall]",
                  resting: "Orbit Lane, Mira Vale, Lantern Hall" },
            ]
        }
        function test_names_joined_by_commas(data) {
            line.links = TestShell.performers(data.names)
            expectDrawn(data.linked, "linked")
            line.linked = false
            expectDrawn(data.resting, "at rest one text, no links")
            line.linked = true
            expectDrawn(data.linked, "linked again")
        }

        function test_rest_looks_as_the_links_do() {
            line.links = TestShell.performers(["Orbit Lane", "Mira Vale"])
            expectDrawn("[Orbit Lane], [Mira Vale]", "linked")
            const linkedWidth = line.implicitWidth
            verify(linkedWidth > 100)
            line.linked = false
            expectDrawn("Orbit Lane, Mira Vale", "at rest")
            fuzzyCompare(line.implicitWidth, linkedWidth, 1)
        }

        // Where the first name is drawn now, relative to the line's box.
        function start(item) {
            const first = linkNamed(item, "Orbit Lane")
            return first.mapToItem(item, 0, 0).x
        }

        function test_a_long_line_slides_as_one_while_hovered_or_focused_data() {
            return [
                { tag: "hovered", byKey: false },
                { tag: "focused", byKey: true },
            ]
        }
        function test_a_long_line_slides_as_one_while_hovered_or_focused(data) {
            narrow.links = TestShell.performers(["Orbit Lane", "Mira Vale", "Lantern Hall"])
            tryVerify(() => narrow.implicitWidth > narrow.width + 50, 1000, "wider than its box")
            compare(start(narrow), 0)
            const hidden = Math.ceil(narrow.implicitWidth - narrow.width)
            if (data.byKey)
                linkNamed(narrow, "Mira Vale").forceActiveFocus()
            else
                mouseMove(narrow, 10, 5)
            tryVerify(() => Math.abs(start(narrow) + hidden) < 1, 8000,
                      "slid by the hidden width: " + start(narrow))
            if (data.byKey)
                scene.forceActiveFocus()
            else
                mouseMove(scene, 590, 190)
            tryVerify(() => start(narrow) === 0, 8000, "back at the start: " + start(narrow))
        }

        function test_a_line_that_fits_or_is_no_marquee_stays() {
            narrow.links = TestShell.performers(["Orbit Lane"])
            line.links = TestShell.performers(["Orbit Lane", "Mira Vale", "Lantern Hall"])
            mouseMove(narrow, 10, 5)
            wait(300)
            compare(start(narrow), 0)
            line.width = 120
            mouseMove(line, 10, 5)
            wait(300)
            compare(start(line), 0)
            line.width = 500
        }

        function test_a_link_routes_by_click_and_key() {
            line.links = TestShell.performers(["Orbit Lane", "Mira Vale"])
            expectDrawn("[Orbit Lane], [Mira Vale]", "linked")
            mouseClick(linkNamed(line, "Mira Vale"))
            compare(Navigation.address, "/artist?id=a2")
            compare(followed.count, 1)
            const first = linkNamed(line, "Orbit Lane")
            first.forceActiveFocus()
            keyClick(Qt.Key_Return)
            compare(Navigation.address, "/artist?id=a1")
            compare(followed.count, 2)
        }
    }
}
