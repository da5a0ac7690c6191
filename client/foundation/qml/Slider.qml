pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation

// A horizontal value from 0 to 1 on a 0.25 rem track. The owner holds `value` and hears
// `committed(value)`. With `commitOnRelease` (seeking) a drag moves only a preview and the
// release commits once; without it every change commits. Keys commit at once.
Item {
    id: slider
    property real value: 0
    property real step: 0.05
    property bool commitOnRelease: false
    property bool snapEdges: false
    property string label: ""
    property string valueText: ""
    // The compact player bar draws its seek slider as a thin line.
    property real trackHeight: 0.25 * Theme.rem
    signal committed(real value)

    readonly property bool dragging: area.pressed
    property real preview: 0
    readonly property real shown: dragging && commitOnRelease ? preview : Math.max(0, Math.min(1, value))
    readonly property int percent: SliderMath.percent(shown)

    implicitWidth: 10 * Theme.rem
    implicitHeight: 16
    activeFocusOnTab: true

    Accessible.role: Accessible.Slider
    Accessible.name: label
    Accessible.description: valueText
    Accessible.focusable: true
    // Read by assistive technology through the slider's value interface, with `value`.
    readonly property real minimumValue: 0
    readonly property real maximumValue: 1
    readonly property real stepSize: step

    function take(x: real) {
        preview = SliderMath.pointerFraction(x, area.width, snapEdges)
        if (!commitOnRelease)
            committed(preview)
    }

    Keys.onPressed: (event) => {
        let next = -1
        if (event.key === Qt.Key_Left || event.key === Qt.Key_Down)
            next = SliderMath.stepped(value, step, -1)
        else if (event.key === Qt.Key_Right || event.key === Qt.Key_Up)
            next = SliderMath.stepped(value, step, 1)
        else if (event.key === Qt.Key_Home)
            next = 0
        else if (event.key === Qt.Key_End)
            next = 1
        if (next >= 0) {
            event.accepted = true
            committed(next)
        }
    }

    Rectangle {
        id: track
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter }
        height: slider.trackHeight
        radius: height / 2
        color: Qt.rgba(1, 1, 1, 0.16)
        // Whole pixels: a playing track's fill changes (and the window repaints) only when
        // it moves by one, not on every position update.
        Rectangle {
            width: Math.round(track.width * slider.shown)
            height: parent.height
            radius: parent.radius
            color: area.containsMouse || slider.dragging ? Theme.accent : Theme.text
        }
    }
    Rectangle {
        id: knob
        width: 12
        height: 12
        radius: 6
        x: Math.round(track.width * slider.shown - width / 2)
        anchors.verticalCenter: parent.verticalCenter
        color: Theme.text
        visible: area.containsMouse || slider.activeFocus || slider.dragging
    }
    FocusRing { target: track; shown: slider.activeFocus }

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        preventStealing: true
        cursorShape: Qt.PointingHandCursor
        onPressed: (mouse) => slider.take(mouse.x)
        onPositionChanged: (mouse) => { if (pressed) slider.take(mouse.x) }
        onReleased: (mouse) => {
            if (slider.commitOnRelease) {
                slider.preview = SliderMath.pointerFraction(mouse.x, width, slider.snapEdges)
                slider.committed(slider.preview)
            }
        }
        // A cancelled drag drops the preview: `shown` falls back to `value` by itself.
    }
}
