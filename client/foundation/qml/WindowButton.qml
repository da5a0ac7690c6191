pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation

// One circular window button, 0.75 rem across, in its colour; its glyph shows only while
// `showGlyph`.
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

    // The glyph: a cross, a bar, or two triangles pointing out (maximise) or in (restore).
    Icon {
        anchors.fill: parent
        visible: button.showGlyph || button.activeFocus
        name: "window-" + button.glyph
        size: parent.width
        strokeWidth: 1.2
        color: Qt.rgba(0, 0, 0, 0.6)
    }

    MouseArea {
        id: area
        anchors.fill: parent
        anchors.margins: -3
        hoverEnabled: true
        onClicked: button.activated()
    }
}
