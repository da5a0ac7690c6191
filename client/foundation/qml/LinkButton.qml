pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation

// Text that routes to `address` when activated, acting alone inside a clickable row: its
// click and key presses do not reach the enclosing element. It tells `followed()` after the
// route (an overlay closes on it).
PlainText {
    id: link
    property string address: ""
    signal followed()
    color: area.containsMouse ? Theme.text : Theme.textMuted
    font.underline: area.containsMouse || activeFocus
    elide: Text.ElideRight
    activeFocusOnTab: true

    function follow() {
        Navigation.route(address)
        followed()
    }

    Accessible.role: Accessible.Link
    Accessible.focusable: true
    Accessible.onPressAction: follow()
    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
            event.accepted = true
            link.follow()
        }
    }
    Keys.onReleased: (event) => { event.accepted = true }

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        // A MouseArea accepts the press, so the row beneath never sees this click.
        onClicked: (mouse) => { mouse.accepted = true; link.follow() }
    }
}
