pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation

// One entry of a dropdown menu: a 16 px icon, the label, optional trailing content (`after`).
// Activating it runs `triggered()` and closes the menu unless `keepOpen`.
Pressable {
    id: entry
    property string text: ""
    property string icon: ""
    property Component after: null
    property bool keepOpen: false
    property bool lowercase: false
    signal triggered()

    width: parent ? parent.width : implicitWidth
    implicitWidth: row.implicitWidth + 24 + (afterLoader.item ? afterLoader.implicitWidth + 12 : 0)
    implicitHeight: 2.5 * Theme.rem
    label: text
    opacity: enabled ? 1 : 0.4
    Accessible.role: Accessible.MenuItem

    function menu(): Item {
        for (let p = entry.parent; p; p = p.parent)
            if (p.isDropdownMenu === true)
                return p
        return null
    }
    onActivated: {
        triggered()
        const owner = menu()
        if (owner && !keepOpen)
            owner.close()
    }

    Rectangle {
        anchors.fill: parent
        radius: 10
        color: entry.pressed ? Theme.selected : entry.hovered || entry.activeFocus ? Theme.hover : "transparent"
    }
    Row {
        id: row
        anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
        spacing: 10
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            visible: entry.icon !== ""
            name: entry.icon
            size: 16
            color: entry.hovered ? Theme.text : Theme.textMuted
        }
        PlainText {
            anchors.verticalCenter: parent.verticalCenter
            text: entry.lowercase ? entry.text.toLowerCase() : entry.text
            color: Theme.text
            font { pixelSize: Theme.fontSm; weight: Theme.medium }
            Accessible.ignored: true
        }
    }
    Loader {
        id: afterLoader
        anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
        sourceComponent: entry.after
    }
}
