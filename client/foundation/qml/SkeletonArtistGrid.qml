pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation

// Artist cards still loading: circles with a label bar; the n-th card pulses n × 0.12 s later.
Flow {
    id: grid
    property int count: 5
    property real cardWidth: 8 * Theme.rem
    spacing: 16
    Accessible.role: Accessible.Indicator
    Accessible.name: "…"

    Repeater {
        model: grid.count
        Column {
            id: card
            required property int index
            spacing: 10
            width: grid.cardWidth
            Skeleton { width: card.width; height: width; radius: width / 2; delay: card.index * 120 }
            Skeleton { anchors.horizontalCenter: parent.horizontalCenter; width: card.width * 0.6; height: 12; radius: 6; delay: card.index * 120 }
        }
    }
}
