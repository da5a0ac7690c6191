pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation

// A choice among value/label pairs (parallel `values` and `labels`). The trigger shows the
// current label; the attached panel lists only the other options. `chosen(value)` reports a
// pick; the owner sets `value`.
Item {
    id: select
    property list<string> values
    property list<string> labels
    property string value: ""
    property string label: ""
    property string align: "right"
    signal chosen(string value)

    readonly property alias open: state.open
    readonly property alias activeIndex: state.activeIndex
    readonly property alias listedValues: state.listedValues
    property bool attached: false

    implicitWidth: 10 * Theme.rem
    implicitHeight: Theme.heightSm
    z: attached ? Theme.zDropdown : 0

    SelectState {
        id: state
        values: select.values
        labels: select.labels
        value: select.value
        onPicked: (value) => select.chosen(value)
        onFocusTriggerRequested: trigger.forceActiveFocus()
        onOpenChanged: if (open) select.attached = true
    }
    OutsidePress {
        item: select
        active: state.open
        onPressedOutside: state.close()
    }

    AttachedPanel {
        anchors.fill: trigger
        open: state.open
        radius: 12
        align: select.align
        panelWidth: Math.max(trigger.width, options.implicitWidth + 12)
        contentHeight: options.implicitHeight + 12
        onClosed: select.attached = false

        Column {
            id: options
            x: 6
            y: 6
            width: parent.width - 12
            spacing: 2
            Accessible.role: Accessible.List
            Accessible.name: select.label
            Repeater {
                model: state.listedLabels
                Item {
                    id: option
                    required property int index
                    required property string modelData
                    width: options.width
                    implicitWidth: optionText.implicitWidth + 24
                    height: Theme.heightSm
                    readonly property bool active: index === state.activeIndex
                    Accessible.role: Accessible.ListItem
                    Accessible.name: modelData
                    Accessible.selectable: true
                    Accessible.selected: active
                    Accessible.onPressAction: state.pick(index)
                    Rectangle {
                        anchors.fill: parent
                        radius: 8
                        color: option.active ? Theme.hover : "transparent"
                    }
                    PlainText {
                        id: optionText
                        anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
                        text: option.modelData
                        color: option.active ? Theme.text : Theme.textMuted
                        font.pixelSize: Theme.fontSm
                        Accessible.ignored: true
                    }
                    MouseArea {
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onEntered: state.activeIndex = option.index
                        onClicked: state.pick(option.index)
                    }
                }
            }
        }
    }

    Item {
        id: trigger
        objectName: "selectTrigger"
        width: select.width
        height: select.height
        activeFocusOnTab: true
        Accessible.role: Accessible.ComboBox
        Accessible.name: select.label
        Accessible.description: state.currentLabel
        Accessible.focusable: true
        Accessible.onPressAction: state.toggle()
        Keys.onPressed: (event) => { event.accepted = state.handleKey(event.key) }
        onActiveFocusChanged: if (!activeFocus && state.open && !select.Window.activeFocusItem) state.close()

        Rectangle {
            id: triggerFace
            anchors.fill: parent
            radius: 12
            color: select.attached ? "transparent" : triggerArea.containsMouse ? Qt.rgba(1, 1, 1, 0.1) : Theme.glass
            border.width: select.attached ? 0 : 1
            border.color: Theme.border
        }
        FocusRing { target: triggerFace; shown: trigger.activeFocus && !state.open }
        Row {
            id: face
            anchors { left: parent.left; leftMargin: 12; right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
            spacing: 8
            PlainText {
                width: parent.width - chevron.width - parent.spacing
                text: state.currentLabel
                elide: Text.ElideRight
                color: Theme.text
                font { pixelSize: Theme.fontSm; weight: Theme.medium }
                Accessible.ignored: true
            }
            Chevron { id: chevron; anchors.verticalCenter: parent.verticalCenter; open: state.open }
        }
        MouseArea {
            id: triggerArea
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: { trigger.forceActiveFocus(); state.toggle() }
        }
    }
}
