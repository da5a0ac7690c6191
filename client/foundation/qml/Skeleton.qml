pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation

// A grey placeholder block that slowly pulses (2.6 s); `delay` offsets its pulse once, so
// that rows with different delays keep the same period and only differ in phase.
Rectangle {
    id: block
    property int delay: 0
    radius: 8
    color: Theme.skeleton
    Accessible.ignored: true

    SequentialAnimation on opacity {
        running: block.visible && Theme.loopsRun
        PauseAnimation { duration: block.delay }
        SequentialAnimation {
            loops: Animation.Infinite
            NumberAnimation { from: 1; to: 0.45; duration: 1300; easing.type: Easing.InOutSine }
            NumberAnimation { from: 0.45; to: 1; duration: 1300; easing.type: Easing.InOutSine }
        }
    }
}
