pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation
import Zefo.Playback

// A link of the player views: one line as marquee text that routes to `address` when
// clicked or activated with Enter or Space, acting alone inside a clickable block, and
// tells `followed()` afterwards (the full-screen player closes on it).
Item {
    id: link
    property string text: ""
    property string address: ""
    property real pixelSize: Theme.fontSm
    property int weight: Theme.regular
    property color color: Theme.textMuted
    property color hoverColor: Theme.text
    property color fadeColor: Theme.background
    signal followed()

    implicitWidth: marquee.implicitWidth
    implicitHeight: marquee.implicitHeight
    activeFocusOnTab: address !== ""

    function follow() {
        if (address === "")
            return
        Navigation.route(address)
        followed()
    }

    Accessible.role: Accessible.Link
    Accessible.name: text
    Accessible.focusable: true
    Accessible.onPressAction: follow()
    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
            event.accepted = true
            link.follow()
        }
    }
    Keys.onReleased: (event) => { event.accepted = true }

    MarqueeText {
        id: marquee
        anchors.fill: parent
        text: link.text
        color: area.containsMouse ? link.hoverColor : link.color
        fadeColor: link.fadeColor
        font { pixelSize: link.pixelSize; weight: link.weight; underline: area.containsMouse || link.activeFocus }
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: link.address !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: (mouse) => { mouse.accepted = true; link.follow() }
    }
}
