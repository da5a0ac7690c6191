pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation

// A row of text tabs over a thin rule; the selected one is in the primary text colour with a
// 2 px accent underline that slides to a new choice in 0.2 s. Scrolls sideways without a bar
// when it is too narrow.
Item {
    id: strip
    property list<string> values
    property list<string> labels
    property string value: ""
    property string label: ""
    // The object name of the sliding underline, for a screen that has more than one strip.
    property string indicatorName: "tab-indicator"
    signal chosen(string value)

    readonly property int selectedIndex: values.indexOf(value)
    implicitHeight: 2.75 * Theme.rem
    Accessible.role: Accessible.PageTabList
    Accessible.name: label

    Rectangle {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 1
        color: Theme.border
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: tabs.width
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        interactive: contentWidth > width

        Row {
            id: tabs
            height: flick.height
            spacing: 24
            Repeater {
                id: repeater
                property int madeTabs: 0
                model: strip.values.length
                onItemAdded: madeTabs++
                onItemRemoved: madeTabs--
                Item {
                    id: tab
                    required property int index
                    objectName: "tab-" + strip.values[index]
                    readonly property bool selected: index === strip.selectedIndex
                    width: tabText.implicitWidth
                    height: tabs.height
                    activeFocusOnTab: true
                    Accessible.role: Accessible.PageTab
                    Accessible.name: tabText.text
                    Accessible.selectable: true
                    Accessible.selected: selected
                    Accessible.onPressAction: strip.chosen(strip.values[index])
                    Keys.onPressed: (event) => {
                        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
                            event.accepted = true
                            strip.chosen(strip.values[tab.index])
                        }
                    }
                    PlainText {
                        id: tabText
                        anchors.verticalCenter: parent.verticalCenter
                        text: tab.index < strip.labels.length ? strip.labels[tab.index] : strip.values[tab.index]
                        color: tab.selected || tabArea.containsMouse ? Theme.text : Theme.textMuted
                        font { pixelSize: Theme.fontMd; weight: Theme.semibold }
                        Accessible.ignored: true
                    }
                    FocusRing { target: tabText; shown: tab.activeFocus }
                    MouseArea {
                        id: tabArea
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: strip.chosen(strip.values[tab.index])
                    }
                }
            }
        }

        Rectangle {
            id: underline
            objectName: strip.indicatorName
            // Read again as each tab is made: the repeater counts its tabs before it makes them.
            readonly property Item current: repeater.madeTabs > 0 && strip.selectedIndex >= 0 ? repeater.itemAt(strip.selectedIndex) : null
            visible: current !== null
            y: flick.height - height
            height: 2
            radius: 1
            color: Theme.accent
            x: current ? current.x : 0
            width: current ? current.width : 0
            Behavior on x { NumberAnimation { duration: Theme.duration(Theme.base); easing.type: Easing.BezierSpline; easing.bezierCurve: Theme.easeOut } }
            Behavior on width { NumberAnimation { duration: Theme.duration(Theme.base); easing.type: Easing.BezierSpline; easing.bezierCurve: Theme.easeOut } }
        }
    }
}
