pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation

// One line cut at the right edge with a soft fade over its last 1.5 rem. While hovered or
// focused it slides left by the hidden width (at 45 px/s, at least 1.5 s) and back when
// left. The hidden width follows the text and the box; without motion it never slides.
Item {
    id: marquee
    property alias text: label.text
    property alias color: label.color
    property alias font: label.font
    // The colour behind the text, into which its end fades.
    property color fadeColor: Theme.background

    readonly property real hiddenWidth: Math.max(0, Math.ceil(label.implicitWidth - width))
    readonly property bool sliding: (hover.hovered || activeFocus) && hiddenWidth > 0 && !Theme.reducedMotion
    readonly property int slideDuration: Math.max(1500, hiddenWidth / 45 * 1000)

    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight
    clip: true
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    onSlidingChanged: restart()
    onHiddenWidthChanged: restart()
    function restart() {
        slideOut.stop()
        slideBack.stop()
        if (sliding)
            slideOut.start()
        else if (Theme.reducedMotion || hiddenWidth === 0)
            label.x = 0
        else if (label.x !== 0)
            slideBack.start()
    }

    HoverHandler { id: hover }
    PlainText {
        id: label
        anchors.verticalCenter: parent.verticalCenter
        color: Theme.text
        maximumLineCount: 1
        Accessible.ignored: true
    }
    NumberAnimation {
        id: slideOut
        target: label; property: "x"; to: -marquee.hiddenWidth
        duration: marquee.slideDuration
    }
    NumberAnimation {
        id: slideBack
        target: label; property: "x"; to: 0
        duration: marquee.slideDuration
    }
    Rectangle {
        anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
        width: 1.5 * Theme.rem
        visible: marquee.hiddenWidth > 0 && label.x > -marquee.hiddenWidth
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Theme.tint(marquee.fadeColor, 0) }
            GradientStop { position: 1; color: marquee.fadeColor }
        }
    }
}
