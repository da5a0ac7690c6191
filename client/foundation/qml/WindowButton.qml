pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation
import QtQuick.Shapes

// One window button, its glyph drawn as strokes so it stays crisp at any scale.
Rectangle {
    id: button

    required property string glyph   // "minimize", "maximize", "restore", "close"
    required property string label
    property bool danger: false
    signal activated()

    width: 36
    height: 32
    radius: 8
    color: area.pressed ? (danger ? "#b4233a" : "#2a2a35")
         : area.containsMouse || activeFocus ? (danger ? "#e0324e" : "#1f1f29") : "transparent"
    activeFocusOnTab: true

    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.onPressAction: activated()
    Keys.onSpacePressed: activated()
    Keys.onReturnPressed: activated()

    Shape {
        anchors.centerIn: parent
        width: 12
        height: 12
        ShapePath {
            strokeColor: "#e8e8f0"
            strokeWidth: 1.4
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathSvg {
                path: button.glyph === "minimize" ? "M1 6 H11"
                    : button.glyph === "maximize" ? "M1.5 1.5 H10.5 V10.5 H1.5 Z"
                    : button.glyph === "restore" ? "M1.5 3.5 H8.5 V10.5 H1.5 Z M3.5 3.5 V1.5 H10.5 V8.5 H8.5"
                    : "M1.5 1.5 L10.5 10.5 M10.5 1.5 L1.5 10.5"
            }
        }
    }

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: button.activated()
    }
}
