pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation

// Columns of at least 10 rem (8 rem below 800 px) sharing the width; the tiles or cards are
// the children and take the column width.
Item {
    id: grid
    default property alias tiles: flow.data
    readonly property real minColumn: ((Window.width > 0 ? Window.width : width) < 800 ? 8 : 10) * Theme.rem
    readonly property real gap: Theme.space5
    readonly property int columns: Math.max(1, Math.floor((width + gap) / (minColumn + gap)))
    readonly property real columnWidth: (width - gap * (columns - 1)) / columns

    implicitHeight: flow.implicitHeight
    Accessible.role: Accessible.List

    Flow {
        id: flow
        width: grid.width
        spacing: grid.gap
        onChildrenChanged: grid.fit()
    }
    onColumnWidthChanged: fit()
    function fit() {
        for (let i = 0; i < flow.children.length; ++i) {
            const child = flow.children[i]
            if (!(child instanceof Repeater))
                child.width = columnWidth
        }
    }
}
