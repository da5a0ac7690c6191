pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation

// Track rows still loading: a 2.5 rem cover, a title bar 40 % wide, a subtitle 22 % wide and a
// duration; the n-th row pulses n × 0.12 s later.
Column {
    id: rows
    property int count: 4
    spacing: 8
    Accessible.role: Accessible.Indicator
    Accessible.name: "…"

    Repeater {
        model: rows.count
        Item {
            id: row
            required property int index
            width: rows.width
            height: 3.5 * Theme.rem
            readonly property int delay: index * 120
            Skeleton { id: cover; x: 8; anchors.verticalCenter: parent.verticalCenter; width: 2.5 * Theme.rem; height: width; delay: row.delay }
            Skeleton { x: cover.x + cover.width + 12; y: cover.y + 4; width: row.width * 0.4; height: 12; radius: 6; delay: row.delay }
            Skeleton { x: cover.x + cover.width + 12; y: cover.y + cover.height - 14; width: row.width * 0.22; height: 10; radius: 5; delay: row.delay }
            Skeleton { anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter } width: 36; height: 10; radius: 5; delay: row.delay }
        }
    }
}
