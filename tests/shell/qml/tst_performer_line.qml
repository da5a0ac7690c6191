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
