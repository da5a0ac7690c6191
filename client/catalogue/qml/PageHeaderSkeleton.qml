pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation

// The page header while it loads: the cover and the eyebrow at once, the title 0.12 s later,
// the meta line 0.24 s and the button 0.36 s.
Item {
    id: skeleton
    property bool roundCover: false
    readonly property bool narrow: (Window.width > 0 ? Window.width : width) < 800
    readonly property real coverSide: (narrow ? 10 : 13) * Theme.rem

    implicitHeight: narrow ? cover.height + 20 + texts.implicitHeight : cover.height
    Accessible.role: Accessible.Indicator
    Accessible.name: "…"

    Skeleton {
        id: cover
        width: skeleton.coverSide
        height: width
        radius: skeleton.roundCover ? width / 2 : 12
    }
    Column {
        id: texts
        x: skeleton.narrow ? 0 : cover.width + 28
        y: skeleton.narrow ? cover.height + 20 : cover.height - implicitHeight
        width: skeleton.width - x
        spacing: 12
        Skeleton { width: 5 * Theme.rem; height: 12; radius: 6 }
        Skeleton { width: parent.width * 0.6; height: 2.75 * Theme.rem; radius: 10; delay: 120 }
        Skeleton { width: parent.width * 0.3; height: 14; radius: 7; delay: 240 }
        Skeleton { width: 9 * Theme.rem; height: Theme.heightLg; radius: height / 2; delay: 360 }
    }
}
