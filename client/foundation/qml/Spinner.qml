pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Shapes
import Zefo.Foundation

// A circle outline with a turning arc, one turn per 1.6 s; a polite live status.
Item {
    id: spinner
    property real size: 16
    property string label: ""
    property color color: Theme.accent

    implicitWidth: size
    implicitHeight: size
    Accessible.role: Accessible.Indicator
    Accessible.name: label !== "" ? label : "…"
    Accessible.description: "status"

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: "transparent"
        border.width: Math.max(1.5, spinner.size / 10)
        border.color: Theme.tint(spinner.color, 0.25)
    }
    Shape {
        id: arc
        anchors.fill: parent
        ShapePath {
            strokeColor: spinner.color
            strokeWidth: Math.max(1.5, spinner.size / 10)
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: spinner.size / 2
                centerY: spinner.size / 2
                radiusX: spinner.size / 2 - Math.max(1.5, spinner.size / 10) / 2
                radiusY: radiusX
                startAngle: -90
                sweepAngle: 100
            }
        }
        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 1600
            loops: Animation.Infinite
            running: spinner.visible && !Theme.reducedMotion
        }
    }
}
