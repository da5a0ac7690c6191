pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Shapes
import Zefo.Foundation

// One circular window button, 0.75 rem across, in its colour; its glyph (drawn as strokes)
// shows only while `showGlyph`.
Item {
    id: button
    required property string glyph   // "close", "minimize", "maximize", "restore"
    required property string label
    required property color color
    required property color hoverColor
    property bool showGlyph: false
    signal activated()

    width: 0.75 * Theme.rem
    height: width
    activeFocusOnTab: true
    Tooltip.text: label

    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.focusable: true
    Accessible.onPressAction: activated()
    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
            event.accepted = true
            button.activated()
        }
    }

    Rectangle {
        id: dot
        anchors.fill: parent
        radius: width / 2
        color: area.containsMouse ? button.hoverColor : button.color
    }
    FocusRing { target: dot; shown: button.activeFocus }

    Shape {
        anchors.fill: parent
        visible: button.showGlyph || button.activeFocus
        ShapePath {
            strokeColor: Qt.rgba(0, 0, 0, 0.6)
            strokeWidth: button.glyph === "maximize" || button.glyph === "restore" ? 0 : 1.2
            fillColor: button.glyph === "maximize" || button.glyph === "restore" ? Qt.rgba(0, 0, 0, 0.6) : "transparent"
            capStyle: ShapePath.RoundCap
            // In a 12 × 12 box: a cross, a bar, or two triangles pointing out (maximise) or
            // in (restore).
            PathSvg {
                path: button.glyph === "close" ? "M3.6 3.6 L8.4 8.4 M8.4 3.6 L3.6 8.4"
                    : button.glyph === "minimize" ? "M3 6 H9"
                    : button.glyph === "maximize" ? "M3.5 3.5 H7.5 L3.5 7.5 Z M8.5 8.5 H4.5 L8.5 4.5 Z"
                    : "M6.2 5.8 H2.8 L6.2 2.4 Z M5.8 6.2 H9.2 L5.8 9.6 Z"
            }
        }
    }

    MouseArea {
        id: area
        anchors.fill: parent
        anchors.margins: -3
        hoverEnabled: true
        onClicked: button.activated()
    }
}
