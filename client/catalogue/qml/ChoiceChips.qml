pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation

// One toggle button per item ({value, label}), pressed on the current value; a press calls
// `changed(value)`.
Flow {
    id: chips
    property var items: []
    property string value: ""
    signal changed(string value)

    spacing: 8
    Accessible.role: Accessible.Grouping

    Repeater {
        model: chips.items
        Pressable {
            id: chip
            required property var modelData
            readonly property bool checked: modelData.value === chips.value
            label: modelData.label
            implicitWidth: chipText.implicitWidth + 28
            implicitHeight: 2 * Theme.rem
            width: implicitWidth
            height: implicitHeight
            Accessible.checkable: true
            Accessible.checked: checked
            onActivated: chips.changed(modelData.value)

            Rectangle {
                id: chipFace
                anchors.fill: parent
                radius: height / 2
                color: chip.checked ? Theme.tint(Theme.accent, 0.2) : chip.hovered ? Theme.hover : Theme.glass
                border.width: 1
                border.color: chip.checked ? Theme.tint(Theme.accent, 0.5) : Theme.border
            }
            FocusRing { target: chipFace; shown: chip.activeFocus }
            PlainText {
                id: chipText
                anchors.centerIn: parent
                text: chip.modelData.label
                color: chip.checked ? Theme.accent : Theme.text
                font { pixelSize: Theme.fontSm; weight: Theme.medium }
                Accessible.ignored: true
            }
        }
    }
}
