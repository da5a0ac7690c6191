pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation

// A grey placeholder block that slowly pulses (2.6 s); `delay` offsets its pulse.
Rectangle {
    id: block
    property int delay: 0
    radius: 8
    color: Theme.skeleton
    Accessible.ignored: true

    SequentialAnimation on opacity {
        running: block.visible && !Theme.reducedMotion
        loops: Animation.Infinite
        PauseAnimation { duration: block.delay }
        NumberAnimation { from: 1; to: 0.45; duration: 1300; easing.type: Easing.InOutSine }
        NumberAnimation { from: 0.45; to: 1; duration: 1300; easing.type: Easing.InOutSine }
    }
}
