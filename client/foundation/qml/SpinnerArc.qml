import QtQuick
import QtQuick.Shapes
import Zefo.Foundation

// The turning arc of a Spinner.
Shape {
    id: arc
    property Spinner spinner
    readonly property real size: spinner ? spinner.size : 16
    readonly property color color: spinner ? spinner.color : "transparent"
    anchors.fill: parent
    ShapePath {
        strokeColor: arc.color
        strokeWidth: Math.max(1.5, arc.size / 10)
        fillColor: "transparent"
        capStyle: ShapePath.RoundCap
        PathAngleArc {
            centerX: arc.size / 2
            centerY: arc.size / 2
            radiusX: arc.size / 2 - Math.max(1.5, arc.size / 10) / 2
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
        running: arc.spinner !== null && arc.spinner.visible && Theme.loopsRun
    }
}
