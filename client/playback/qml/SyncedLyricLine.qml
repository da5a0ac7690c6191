pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation

// One line of time-synced lyrics: a button that seeks to the line. The line being sung is
// bright, the lines already sung are dimmed, a pause between verses shows as dots.
Pressable {
    id: line
    required property int index
    required property string text
    required property bool isBreak
    property int activeIndex: -1
    property real fade: 1 // towards the scroller's edges

    readonly property bool active: index === activeIndex
    readonly property bool past: activeIndex >= 0 && index < activeIndex

    label: isBreak ? "• • •" : text
    height: words.implicitHeight + 2 * Theme.space2
    opacity: (past ? 0.6 : 1) * fade

    Rectangle {
        id: face
        anchors.fill: parent
        anchors.leftMargin: -Theme.space3
        anchors.rightMargin: -Theme.space3
        radius: 10
        color: line.hovered ? Theme.hover : "transparent"
        Behavior on color { ColorAnimation { duration: Theme.duration(Theme.fast) } }
    }
    FocusRing { target: face; shown: line.activeFocus }

    PlainText {
        id: words
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter }
        text: line.isBreak ? "• • •" : line.text
        wrapMode: Text.Wrap
        color: line.active ? Theme.text : Theme.textMuted
        font {
            pixelSize: line.isBreak ? Theme.fontSm : Theme.fontXl
            weight: line.isBreak ? Theme.regular : Theme.strong
            letterSpacing: line.isBreak ? 4 : 0
        }
        Accessible.ignored: true
        Behavior on color { ColorAnimation { duration: Theme.duration(Theme.base) } }
    }
}
