pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation
import Zefo.Playback

// The wave settings under the button: a chip naming the chosen language and mood that opens
// a popover of mood and language chips attached below it. A pick applies at once and leaves
// the popover open; a press outside, Escape, or scrolling the page down by more than 120 px
// closes it.
Item {
    id: chip
    property bool open: false
    property bool attached: false
    // The page's scroller, watched while the popover is open.
    property Flickable scroller: null
    property real openedAtY: 0

    implicitWidth: face.implicitWidth
    implicitHeight: Theme.heightSm
    z: attached ? Theme.zDropdown : 0

    function toggle() {
        if (!open && scroller)
            openedAtY = scroller.contentY
        open = !open
        if (open)
            attached = true
    }

    OutsidePress {
        item: chip
        active: chip.open
        onPressedOutside: chip.open = false
        onEscapePressed: chip.open = false
    }
    Connections {
        target: chip.scroller
        enabled: chip.open
        function onContentYChanged() {
            if (chip.scroller.contentY - chip.openedAtY > 120)
                chip.open = false
        }
    }

    AttachedPanel {
        anchors.fill: parent
        open: chip.open
        radius: height / 2
        align: "center"
        blend: true
        attachColor: Qt.rgba(1, 1, 1, 0.1)
        // Wide enough for a few chips a line; the chips wrap below that.
        panelWidth: Math.max(chip.width, 22 * Theme.rem)
        contentHeight: groups.implicitHeight + 24
        onClosed: chip.attached = false

        Column {
            id: groups
            x: 12
            y: 12
            width: parent.width - 24
            spacing: Theme.space4
            WaveChipGroup {
                width: groups.width
                titleKey: "pages.wave.mood.title"
                keyPrefix: "pages.wave.mood."
                values: Wave.moods
                current: Wave.mood
                onPicked: (value) => Wave.setMood(value)
            }
            WaveChipGroup {
                width: groups.width
                titleKey: "pages.wave.language.title"
                keyPrefix: "pages.wave.language."
                values: Wave.languages
                current: Wave.language
                onPicked: (value) => Wave.setLanguage(value)
            }
        }
    }

    Pressable {
        id: face
        width: chip.width
        height: chip.height
        implicitWidth: row.implicitWidth + 2 * Theme.space4
        label: labelText.text
        Accessible.role: Accessible.ButtonMenu
        Accessible.checkable: true
        Accessible.checked: chip.open
        onActivated: chip.toggle()

        Rectangle {
            id: faceBack
            anchors.fill: parent
            radius: height / 2
            color: chip.attached ? "transparent" : face.hovered ? Qt.rgba(1, 1, 1, 0.14) : Qt.rgba(1, 1, 1, 0.1)
        }
        FocusRing { target: faceBack; shown: face.activeFocus }
        Row {
            id: row
            anchors.centerIn: parent
            spacing: Theme.space2
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                name: "settings"
                size: 16
                color: Theme.textMuted
            }
            PlainText {
                id: labelText
                anchors.verticalCenter: parent.verticalCenter
                text: (I18n.locale, Wave.chipLabel(Wave.chipLabelKeys.map(key => I18n.t(key))))
                color: Theme.text
                font { pixelSize: Theme.fontSm; weight: Theme.medium }
                Accessible.ignored: true
            }
        }
    }
}
