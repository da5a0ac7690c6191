pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation

// A titled horizontal track of cards that snaps to their start edges (the last one to its
// end edge), with back and forward buttons that show while the carousel is hovered or holds
// focus, and fade masks on the sides that can still scroll. The cards are the children.
FocusScope {
    id: carousel
    property string title: ""
    property real spacing: 12
    default property alias cards: row.data

    readonly property alias track: track
    readonly property bool canScrollBack: CarouselMath.canScrollBack(track.contentX)
    readonly property bool canScrollForward: CarouselMath.canScrollForward(
                                                 track.contentX, track.contentWidth, track.width)
    readonly property bool engaged: hover.hovered || activeFocus

    implicitHeight: header.height + Theme.space4 + track.height
    Accessible.role: Accessible.Grouping
    Accessible.name: title

    function snapPoints() {
        const lefts = []
        for (let i = 0; i < row.children.length; ++i) {
            const child = row.children[i]
            if (child.visible && !(child instanceof Repeater))
                lefts.push(child.x)
        }
        return CarouselMath.snapPoints(lefts, track.contentWidth, track.width)
    }
    function scrollTo(offset: real) {
        glide.stop()
        if (Theme.reducedMotion) {
            track.contentX = offset
            return
        }
        glide.to = offset
        glide.start()
    }
    // Whether a card at `x` in the track, `width` wide, shows in the track's window: cards
    // scrolled out of it keep their decoration still.
    function shows(x: real, width: real): bool {
        return x + width > track.contentX && x < track.contentX + track.width
    }
    // Whether a card at `x`, `width` wide, is drawn at all: the cards in the window and one
    // on each side of it. The others are most of a carousel's items, which the pointer's
    // hover would otherwise visit in every drawn frame; the neighbours stay drawn, so
    // Tab and Shift+Tab reach their buttons and links in order as the track follows focus.
    function near(x: real, width: real): bool {
        const lead = width + spacing
        return shows(x - lead, width + 2 * lead)
    }
    function forward() { scrollTo(CarouselMath.forwardTarget(snapPoints(), track.contentX)) }
    function back() { scrollTo(CarouselMath.backTarget(snapPoints(), track.contentX)) }

    HoverHandler { id: hover }

    // A card that takes the keyboard focus scrolls into view.
    readonly property Item focusedItem: Window.activeFocusItem
    onFocusedItemChanged: reveal(focusedItem)
    function reveal(item: Item) {
        let card = item
        while (card && card.parent !== row)
            card = card.parent
        if (!card)
            return
        if (card.x < track.contentX || card.x + card.width > track.contentX + track.width)
            scrollTo(Math.min(card.x, Math.max(0, track.contentWidth - track.width)))
    }

    Item {
        id: header
        width: parent.width
        height: Theme.heightSm

        Row {
            id: heading
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.space2
            PlainText {
                id: titleText
                anchors.verticalCenter: parent.verticalCenter
                text: carousel.title.toUpperCase()
                color: Theme.text
                font { pixelSize: Theme.fontSm; weight: Theme.strong; letterSpacing: 1 }
                Accessible.role: Accessible.Heading
                HoverHandler { id: titleHover }
            }
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                name: "chevron-right"
                size: 14
                color: Theme.textMuted
                transform: Translate {
                    x: titleHover.hovered ? 4 : 0
                    Behavior on x { NumberAnimation { duration: Theme.duration(Theme.fast) } }
                }
            }
        }

        Row {
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            spacing: Theme.space1
            visible: carousel.engaged
            IconButton {
                objectName: "carouselBack"
                icon: "chevron-left"
                size: "sm"
                iconSize: 16
                implicitWidth: 24
                implicitHeight: 24
                enabled: carousel.canScrollBack
                label: (I18n.locale, I18n.t("pages.carousel.back"))
                onClicked: carousel.back()
            }
            IconButton {
                objectName: "carouselForward"
                icon: "chevron-right"
                size: "sm"
                iconSize: 16
                implicitWidth: 24
                implicitHeight: 24
                enabled: carousel.canScrollForward
                label: (I18n.locale, I18n.t("pages.carousel.forward"))
                onClicked: carousel.forward()
            }
        }
    }

    Flickable {
        id: track
        objectName: "carouselTrack"
        y: header.height + Theme.space4
        width: parent.width
        height: row.height
        contentWidth: row.width
        contentHeight: row.height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        // Cards rise above their neighbours on hover; the track keeps them uncut vertically.
        clip: false
        Accessible.role: Accessible.List
        Accessible.name: "Carousel items"
        onMovementEnded: carousel.scrollTo(CarouselMath.nearestPoint(carousel.snapPoints(), contentX))

        Row {
            id: row
            spacing: carousel.spacing
        }
        NumberAnimation {
            id: glide
            target: track
            property: "contentX"
            duration: Theme.slow
            easing.type: Easing.OutCubic
        }
    }

    // The page shows through where the track can scroll on.
    Rectangle {
        anchors { left: track.left; top: track.top; bottom: track.bottom }
        width: 60
        visible: carousel.canScrollBack
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Theme.background }
            GradientStop { position: 1; color: Theme.tint(Theme.background, 0) }
        }
    }
    Rectangle {
        anchors { right: track.right; top: track.top; bottom: track.bottom }
        width: 60
        visible: carousel.canScrollForward
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Theme.tint(Theme.background, 0) }
            GradientStop { position: 1; color: Theme.background }
        }
    }
}
