import QtQuick

// `active` from each move of `flickable` until it has been still for `interval` ms. A flag of
// its own: Timer.restart() turns `running` off and on again, and a binding on `running` sees
// that flicker at every scroll step.
Timer {
    id: settle
    property Flickable flickable
    property bool active: false
    readonly property real watchedY: flickable ? flickable.contentY : 0

    onWatchedYChanged: {
        active = true
        restart()
    }
    onTriggered: active = false
}
