pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation
import Zefo.Catalogue

// A track's options button and its menu, attached to the button and aligned with the row's
// right edge; the entries act on row `index` of `list` through TrackActions. `marked` holds
// from opening until the closing motion has ended, so the row can stay raised with its
// button shown. A choice, a press outside, Escape or the button again close it; "Copy title"
// shows "Copied" for 800 ms, then closes it.
Item {
    id: menu
    readonly property bool isDropdownMenu: true
    property TrackListModel list: null
    property int index: -1
    // The album page, "" without an album: "Go to album" shows only with one.
    property string albumAddress: ""
    property bool open: false
    property bool marked: false
    property bool copied: false

    implicitWidth: button.implicitWidth
    implicitHeight: button.implicitHeight

    function toggle() {
        if (open)
            close()
        else {
            open = true
            marked = true
        }
    }
    function close() {
        open = false
        // Closed before the panel began to grow: there is no closing motion to wait for.
        if (!panel.showing)
            marked = false
    }

    OutsidePress {
        item: menu
        active: menu.open
        onPressedOutside: menu.close()
        // The key ends here, wherever the focus is; focus inside the menu returns to its button.
        onEscapePressed: {
            let inside = false
            for (let item = menu.Window.activeFocusItem; item; item = item.parent)
                if (item === menu)
                    inside = true
            menu.close()
            if (inside)
                button.forceActiveFocus()
        }
    }

    IconButton {
        id: button
        z: 1 // over the panel's outline, which wraps it
        icon: "options"
        size: "sm"
        label: I18n.locale, I18n.t("player.track_menu")
        active: menu.marked
        onClicked: menu.toggle()
        Accessible.role: Accessible.ButtonMenu
    }

    AttachedPanel {
        id: panel
        anchors.fill: button
        open: menu.open
        radius: 12
        panelRadius: 12
        align: "right"
        panelWidth: Math.max(14 * Theme.rem, column.implicitWidth + 12)
        contentHeight: column.implicitHeight + 12
        onClosed: menu.marked = false

        // Presses between the entries stay in the menu instead of reaching a row beneath.
        MouseArea {
            width: parent.width
            height: column.implicitHeight + 12
            acceptedButtons: Qt.AllButtons
            hoverEnabled: true
        }
        Column {
            id: column
            x: 6
            y: 6
            width: parent.width - 12
            spacing: 2
            Accessible.role: Accessible.PopupMenu

            MenuItem {
                text: I18n.locale, I18n.t("player.play_next")
                icon: "forward"
                onTriggered: TrackActions.playNext(menu.list, menu.index)
            }
            MenuItem {
                text: I18n.locale, I18n.t("player.add_to_queue")
                icon: "playlist"
                onTriggered: TrackActions.addToQueue(menu.list, menu.index)
            }
            MenuSeparator {}
            MenuItem {
                text: I18n.locale, I18n.t("player.go_to_artist")
                icon: "user"
                onTriggered: Navigation.route(TrackActions.artistAddress(menu.list, menu.index))
            }
            MenuItem {
                visible: menu.albumAddress !== ""
                text: I18n.locale, I18n.t("player.go_to_album")
                icon: "disc"
                onTriggered: Navigation.route(menu.albumAddress)
            }
            MenuItem {
                objectName: "copyTitle"
                text: I18n.locale, menu.copied ? I18n.t("player.copied") : I18n.t("player.copy_title")
                icon: "copy"
                keepOpen: true
                onTriggered: {
                    TrackActions.copyTitle(menu.list, menu.index)
                    menu.copied = true
                    copiedTimer.restart()
                }
            }
        }
    }
    Timer {
        id: copiedTimer
        interval: 800
        onTriggered: {
            menu.copied = false
            menu.close()
        }
    }
}
