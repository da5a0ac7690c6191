pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation

// One group of the wave settings popover: a title and one chip per value, in lower case;
// the chip of the current value is marked pressed.
Column {
    id: group
    property string titleKey: ""
    property string keyPrefix: ""
    property list<string> values
    property string current: ""
    signal picked(string value)

    spacing: Theme.space2
    Accessible.role: Accessible.Grouping
    Accessible.name: title.text

    PlainText {
        id: title
        text: (I18n.locale, I18n.t(group.titleKey).toLocaleLowerCase())
        color: Theme.textMuted
        font { pixelSize: Theme.fontXs; weight: Theme.semibold }
        Accessible.ignored: true
    }
    Flow {
        width: group.width
        spacing: Theme.space2
        Repeater {
            model: group.values
            Pressable {
                id: valueChip
                required property string modelData
                readonly property bool chosen: modelData === group.current
                width: chipText.implicitWidth + 2 * Theme.space3
                height: 2 * Theme.rem
                label: chipText.text
                Accessible.checkable: true
                Accessible.checked: chosen
                onActivated: group.picked(modelData)
                Rectangle {
                    id: chipFace
                    anchors.fill: parent
                    radius: height / 2
                    color: valueChip.chosen ? Theme.accent
                         : valueChip.hovered ? Theme.hover : Theme.glass
                }
                FocusRing { target: chipFace; shown: valueChip.activeFocus }
                PlainText {
                    id: chipText
                    anchors.centerIn: parent
                    text: (I18n.locale, I18n.t(group.keyPrefix + valueChip.modelData).toLocaleLowerCase())
                    color: valueChip.chosen ? Theme.accentText : Theme.text
                    font { pixelSize: Theme.fontSm; weight: Theme.medium }
                    Accessible.ignored: true
                }
            }
        }
    }
}
