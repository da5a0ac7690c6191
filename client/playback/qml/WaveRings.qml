pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation
import Zefo.Playback

// The four arcs behind the wave button. Their energy follows a spring towards 1 while the
// wave plays or starts and towards 0 otherwise; each arc rises by 4 % of its height at the
// top of its pulse, the pulse running from the innermost arc outwards every 5.2 s.
Item {
    id: rings
    property bool active: false
    // Milliseconds on the pulse clock; it runs while there is energy to show.
    property real clockMs: 0
    readonly property real energy: spring.value

    // Boxes in percent of the item: left, top, width, height; outermost first.
    readonly property var boxes: [[0, 0, 100, 72.62], [4.56, 11.79, 91.02, 70.88],
                                  [9.12, 26.52, 81.75, 65.51], [12.68, 38.65, 74.57, 61.35]]

    Accessible.ignored: true

    SpringValue {
        id: spring
        target: rings.active ? 1 : 0
        stiffness: 12
        damping: 8
        mass: 1
        instant: Theme.reducedMotion
    }
    // The pulse moves an arc by a few pixels over seconds: a clock at 25 Hz is plenty, and as
    // each arc sits on whole pixels, the window repaints only when one of them moves by one.
    Timer {
        id: clock
        property double last: 0
        interval: 40
        repeat: true
        running: rings.visible && (rings.active || spring.value > 0.001) && Theme.loopsRun
        onRunningChanged: last = Date.now()
        onTriggered: {
            const now = Date.now()
            rings.clockMs += Math.min(now - last, 4 * interval)
            last = now
        }
    }

    Repeater {
        model: 4
        WaveArc {
            required property int index
            readonly property var box: rings.boxes[index]
            readonly property real rise: 0.04 * Wave.arcPulse(rings.clockMs, index) * rings.energy
            x: rings.width * box[0] / 100
            y: Math.round(rings.height * box[1] / 100 - rise * height)
            width: rings.width * box[2] / 100
            height: rings.height * box[3] / 100
            strength: 0.35 + 0.15 * index + 0.3 * rings.energy
        }
    }
}
