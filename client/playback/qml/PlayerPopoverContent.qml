import QtQuick
import Zefo.Foundation
import Zefo.Playback

// What a player popover draws: the more menu or the queue panel, by the popover's content
// kind (kept while it closes, so the closing motion shows what was open).
Item {
    id: holder
    required property PlayerPopover popover
    property bool pillDock: false
    // What it draws; a popover that only ever shows the menu sets PopoverKind.More.
    property int kind: popover.content
    readonly property bool showsMenu: kind === PopoverKind.More

    implicitWidth: loader.item ? loader.item.implicitWidth || loader.item.width : 0
    implicitHeight: loader.item ? loader.item.implicitHeight : 0

    Loader {
        id: loader
        sourceComponent: holder.showsMenu ? menu : queue
    }
    Component {
        id: menu
        PlayerMoreMenu {
            pillDock: holder.pillDock
            onCloseRequested: holder.popover.pressOutside()
            onQueueRequested: holder.popover.showInPlace(PopoverKind.Queue)
        }
    }
    Component {
        id: queue
        PlayerQueueContent {}
    }
}
