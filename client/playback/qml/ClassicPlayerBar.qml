pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation
import Zefo.Playback

// The classic bar along the bottom of the window (inset 0.75 rem, 4.5 rem high), in three
// zones: the track with its like and more buttons; the times, seek slider and controls; the
// full-screen, lyrics, queue and volume controls. Windows at most 620 px wide get the compact
// form. Its one popover opens upward: the more menu from the left edge, the queue from the
// right. Lay it over the whole window area; only the bar takes the pointer.
Item {
    id: bar
    property real bottomInset: 0
    readonly property bool compact: PlayerViewRules.isCompactBar(width)
    readonly property real inset: 0.75 * Theme.rem
    readonly property alias popover: popoverState
    readonly property alias face: face
    readonly property alias panel: panel

    PlayerPopover { id: popoverState }
    readonly property string trackId: Player.trackId
    onTrackIdChanged: popoverState.trackChanged()
    // A popover closed before it began to open has no closing motion to wait for.
    Connections {
        target: popoverState
        function onChanged() {
            if (popoverState.open === PopoverKind.Nothing && popoverState.pending !== PopoverKind.Nothing && !panel.showing)
                Qt.callLater(popoverState.closed)
        }
    }
    OutsidePress {
        item: face
        active: popoverState.open !== PopoverKind.Nothing || popoverState.pending !== PopoverKind.Nothing
        onPressedOutside: popoverState.pressOutside()
        onEscapePressed: popoverState.pressOutside()
    }

    Rectangle {
        id: face
        objectName: "classicBar"
        x: bar.inset
        width: bar.width - 2 * bar.inset
        height: 4.5 * Theme.rem
        y: bar.height - bar.bottomInset - bar.inset - height
        radius: 18
        color: Theme.panel
        border.color: Theme.border

        // The popover grows from a tab of the bar as wide as its content, at the left edge
        // for the menu and the right edge for the queue.
        Item {
            id: tab
            width: Math.min(face.width, content.implicitWidth + 12)
            height: face.height
            x: content.showsMenu ? 0 : face.width - width
        }
        AttachedPanel {
            id: panel
            objectName: "barPopover"
            anchors.fill: tab
            up: true
            open: popoverState.open !== PopoverKind.Nothing
            radius: face.radius
            panelRadius: 18
            align: content.showsMenu ? "left" : "right"
            surface: face.color
            stroke: "transparent"
            contentHeight: content.implicitHeight + 12
            onClosed: popoverState.closed()
            PlayerPopoverContent {
                id: content
                x: 6
                y: 6
                popover: popoverState
            }
        }

        // Left: the track.
        Item {
            id: left
            anchors { left: parent.left; leftMargin: 12; top: parent.top; bottom: parent.bottom }
            anchors.right: bar.compact ? centre.left : centre.left
            anchors.rightMargin: Theme.space4

            Pressable {
                id: coverButton
                objectName: "coverButton"
                width: 2.5 * Theme.rem
                height: width
                anchors.verticalCenter: parent.verticalCenter
                label: I18n.locale, I18n.t("player.expand")
                onActivated: PlayerViews.openNowPlaying()
                CoverImage {
                    anchors.fill: parent
                    url: Player.coverUrl
                    radius: 8
                }
                Rectangle {
                    anchors.fill: parent
                    radius: 8
                    color: Qt.rgba(0, 0, 0, 0.5)
                    visible: coverButton.hovered
                    Icon { anchors.centerIn: parent; name: "expand"; size: 18 }
                }
            }
            Pressable {
                id: titleBlock
                objectName: "titleBlock"
                anchors { left: coverButton.right; leftMargin: Theme.space3; right: actions.left; rightMargin: Theme.space2; verticalCenter: parent.verticalCenter }
                height: texts.implicitHeight
                label: I18n.locale, I18n.t("player.expand")
                onActivated: PlayerViews.openNowPlaying()
                Column {
                    id: texts
                    width: parent.width
                    spacing: 2
                    PlayerLink {
                        objectName: "titleLink"
                        width: Math.min(implicitWidth, parent.width)
                        text: Player.title
                        address: Player.titleAddress
                        pixelSize: Theme.fontSm
                        weight: Theme.semibold
                        color: Theme.text
                        fadeColor: face.color
                    }
                    PerformerLine {
                        visible: failure.message === ""
                        marquee: true
                        width: Math.min(implicitWidth, parent.width)
                        links: Player.artistLinks
                        pixelSize: Theme.fontXs
                    }
                    PlayerFailure {
                        id: failure
                        width: parent.width
                        font.pixelSize: Theme.fontXs
                    }
                }
            }
            Row {
                id: actions
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                spacing: Theme.space1
                PlayerLikeButton { size: "sm" }
                IconButton {
                    objectName: "moreButton"
                    visible: !bar.compact
                    size: "sm"
                    icon: "options"
                    label: I18n.locale, I18n.t("player.more")
                    active: popoverState.open === PopoverKind.More
                    onClicked: popoverState.press(PopoverKind.More)
                    Accessible.role: Accessible.ButtonMenu
                }
            }
        }

        // Centre: times, seek slider and controls (only the controls in the compact bar).
        Column {
            id: centre
            anchors.verticalCenter: parent.verticalCenter
            x: bar.compact ? face.width - width - 12 : Math.round((face.width - width) / 2)
            width: bar.compact ? transport.implicitWidth : Math.min(36 * Theme.rem, face.width * 0.4)
            spacing: 2
            Row {
                visible: !bar.compact
                width: parent.width
                spacing: Theme.space2
                PlayerTime { id: elapsed; seconds: Player.positionSeconds; anchors.verticalCenter: parent.verticalCenter }
                PlayerSeekSlider {
                    objectName: "seekSlider"
                    visible: !bar.compact
                    width: parent.width - elapsed.width - total.width - 2 * Theme.space2
                    anchors.verticalCenter: parent.verticalCenter
                }
                PlayerTime { id: total; seconds: Player.durationSeconds; anchors.verticalCenter: parent.verticalCenter }
            }
            PlayerTransport {
                id: transport
                anchors.horizontalCenter: parent.horizontalCenter
                compact: bar.compact
                playSide: 2.25 * Theme.rem
                playIconSize: 18
            }
        }

        // Right: full screen, lyrics, queue and volume.
        Row {
            id: right
            visible: !bar.compact
            anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
            spacing: Theme.space1
            IconButton {
                objectName: "expandButton"
                size: "sm"
                icon: "expand"
                label: I18n.locale, I18n.t("player.expand")
                onClicked: PlayerViews.openNowPlaying()
            }
            PlayerLyricsButton { size: "sm" }
            IconButton {
                objectName: "queueButton"
                size: "sm"
                icon: "playlist"
                label: I18n.locale, I18n.t("player.queue")
                active: popoverState.open === PopoverKind.Queue
                onClicked: popoverState.press(PopoverKind.Queue)
            }
            PlayerVolume { sliderWidth: 4.5 * Theme.rem; anchors.verticalCenter: parent.verticalCenter }
        }

        // The compact bar's seek slider: a 2 px line along the bottom edge.
        PlayerSeekSlider {
            objectName: "compactSeekSlider"
            visible: bar.compact
            trackHeight: 2
            height: 10
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: face.radius; rightMargin: face.radius }
        }

        BufferingShimmer {
            anchors.fill: parent
            anchors.margins: 1
            active: Player.isBuffering
        }
    }
}
