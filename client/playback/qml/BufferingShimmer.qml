pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation

// Laid over the player while it buffers: fades in and out over 0.3 s and runs a soft
// diagonal highlight across the area every 3.4 s.
Item {
    id: shimmer
    property bool active: false

    opacity: active ? 1 : 0
    visible: opacity > 0
    clip: true
    Accessible.ignored: true
    Behavior on opacity { NumberAnimation { duration: Theme.duration(Theme.slow) } }

    Rectangle {
        id: band
        width: Math.max(80, shimmer.width * 0.35)
        height: shimmer.height * 3
        y: -shimmer.height
        rotation: 20
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Qt.rgba(1, 1, 1, 0) }
            GradientStop { position: 0.5; color: Qt.rgba(1, 1, 1, 0.08) }
            GradientStop { position: 1; color: Qt.rgba(1, 1, 1, 0) }
        }
        NumberAnimation on x {
            from: -band.width * 1.5
            to: shimmer.width + band.width * 0.5
            duration: 3400
            loops: Animation.Infinite
            running: shimmer.visible && Theme.loopsRun
        }
    }
}
