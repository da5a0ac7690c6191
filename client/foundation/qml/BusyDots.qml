pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation

// Three 0.5 rem accent dots pulsing in turn: a 1.2 s cycle, 0.2 s apart.
Row {
    id: dots
    property string label: ""
    spacing: 6
    Accessible.role: Accessible.Indicator
    Accessible.name: label !== "" ? label : "…"

    Repeater {
        model: 3
        Rectangle {
            id: dot
            required property int index
            width: 0.5 * Theme.rem
            height: width
            radius: width / 2
            color: Theme.accent
            opacity: 0.35
            SequentialAnimation on opacity {
                running: dots.visible && Theme.loopsRun
                loops: Animation.Infinite
                PauseAnimation { duration: dot.index * 200 }
                NumberAnimation { from: 0.35; to: 1; duration: 300 }
                NumberAnimation { from: 1; to: 0.35; duration: 300 }
                PauseAnimation { duration: 600 - dot.index * 200 }
            }
        }
    }
}
