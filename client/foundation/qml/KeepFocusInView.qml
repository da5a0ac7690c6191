import QtQuick

// Scrolls `flickable` so that a control inside it that takes the focus out of view (Tab past
// the last row in view) comes into it, `topInset` below its top and `bottomInset` above its
// bottom (what the bars over it cover).
Item {
    id: keeper
    required property Flickable flickable
    property real topInset: 0
    property real bottomInset: 0
    visible: false

    function reveal(item: Item) {
        let inside = false
        for (let above = item ? item.parent : null; above && !inside; above = above.parent)
            inside = above === flickable.contentItem
        if (!inside)
            return
        const top = item.mapToItem(flickable, 0, 0).y
        const bottom = top + item.height
        const viewBottom = flickable.height - bottomInset
        if (top < topInset)
            flickable.contentY = Math.max(0, flickable.contentY - (topInset - top))
        else if (bottom > viewBottom)
            flickable.contentY = Math.min(Math.max(0, flickable.contentHeight - flickable.height),
                                          flickable.contentY + bottom - viewBottom)
    }

    Connections {
        target: keeper.Window
        function onActiveFocusItemChanged() { keeper.reveal(keeper.Window.activeFocusItem) }
    }
}
