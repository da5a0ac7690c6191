pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation

// A trigger that toggles a menu panel attached to it. The trigger's face is `trigger` (it may
// read `open` from the menu); the MenuItems and MenuSeparators are the children. A press
// outside or Escape closes it; an item closes it after its action unless it keeps it open.
Item {
    id: menu
    readonly property bool isDropdownMenu: true
    property string label: ""
    property string align: "left"
    property bool blend: false
    property bool open: false
    property bool attached: false
    property Component trigger: null
    property real radius: 16
    default property alias items: column.data

    implicitWidth: triggerLoader.implicitWidth
    implicitHeight: triggerLoader.implicitHeight
    z: attached ? Theme.zDropdown : 0

    function toggle() {
        if (open)
            close()
        else {
            open = true
            attached = true
        }
    }
    function close() { open = false }

    OutsidePress {
        item: menu
        active: menu.open
        onPressedOutside: menu.close()
        onEscapePressed: {
            const hadFocus = menu.Window.activeFocusItem !== null
            menu.close()
            if (hadFocus)
                triggerArea.forceActiveFocus()
        }
    }

    AttachedPanel {
        anchors.fill: triggerArea
        open: menu.open
        radius: menu.radius
        blend: menu.blend
        align: menu.align
        panelWidth: Math.max(14 * Theme.rem, column.implicitWidth, triggerArea.width)
        contentHeight: column.implicitHeight + 12
        onClosed: menu.attached = false

        Column {
            id: column
            x: 6
            y: 6
            width: parent.width - 12
            spacing: 2
        }
    }

    Pressable {
        id: triggerArea
        width: menu.width
        height: menu.height
        label: menu.label
        Accessible.role: Accessible.ButtonMenu
        onActivated: menu.toggle()

        Rectangle {
            id: triggerFace
            anchors.fill: parent
            radius: menu.radius
            color: menu.attached ? "transparent"
                 : triggerArea.pressed ? Theme.selected
                 : triggerArea.hovered ? Qt.rgba(1, 1, 1, 0.1) : Theme.glass
            border.width: menu.attached ? 0 : 1
            border.color: Theme.border
        }
        FocusRing { target: triggerFace; shown: triggerArea.activeFocus }
        Loader {
            id: triggerLoader
            anchors.fill: parent
            sourceComponent: menu.trigger
        }
    }
}
