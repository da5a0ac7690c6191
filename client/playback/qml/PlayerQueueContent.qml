import QtQuick
import Zefo.Foundation
import Zefo.Playback

// The queue panel inside a player popover, made while `active`.
Item {
    id: content
    property alias active: loader.active
    implicitWidth: loader.item ? loader.item.implicitWidth : 22 * Theme.rem
    implicitHeight: loader.item ? loader.item.implicitHeight : 0

    Loader {
        id: loader
        sourceComponent: QueuePanel {}
    }
}
