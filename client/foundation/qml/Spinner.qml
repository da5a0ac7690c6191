pragma ComponentBehavior: Bound
import QtQuick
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
    // The arc is drawn by its own file, loaded when a spinner first shows, which keeps the
    // shapes module off the start-up path.
    Loader {
        anchors.fill: parent
        active: spinner.visible
        source: "SpinnerArc.qml"
        onLoaded: item.spinner = spinner
    }
}
