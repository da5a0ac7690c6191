pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation

// Two short bars forming a "V" that points down, and up while `open`, with a springy 0.3 s turn.
Item {
    id: chevron
    property bool open: false
    property color color: Theme.textMuted
    implicitWidth: 12
    implicitHeight: 12
    Accessible.ignored: true

    Repeater {
        model: 2
        Rectangle {
            id: bar
            required property int index
            readonly property real side: index === 0 ? -1 : 1
            width: 7
            height: 1.75
            radius: 1
            color: chevron.color
            x: chevron.width / 2 - (index === 0 ? width - 1.2 : 1.2)
            y: chevron.height / 2 - height / 2
            rotation: (chevron.open ? -45 : 45) * bar.side * -1
            transformOrigin: index === 0 ? Item.Right : Item.Left
            Behavior on rotation { NumberAnimation { duration: Theme.duration(Theme.slow); easing.type: Easing.BezierSpline; easing.bezierCurve: Theme.springy } }
        }
    }
}
