pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation

// The keyboard focus outline drawn 2 px around `target`.
Rectangle {
    required property Item target
    property bool shown: false
    x: target.x - 3
    y: target.y - 3
    width: target.width + 6
    height: target.height + 6
    radius: target.radius !== undefined ? target.radius + 3 : 6
    color: "transparent"
    border.width: 2
    border.color: Theme.focusRing
    visible: shown
    Accessible.ignored: true
}
