pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation
import Zefo.Playback

// The floating player of the pill, card and card-left styles: a row of pills (like,
// the track, options) and, in the card styles, a card above it with the seek slider and the
// controls. Centred, or at the left inset for the card-left style. Its measured height is published
// as `playerBarHeight` of `shell` while it exists, so the page keeps clear of it. Lay it over
// the whole window area; only the dock takes the pointer.
Item {
    id: dock
    property int style: PlayerStyle.Pill
    property var shell: null
    property real bottomInset: 0
    readonly property bool hasCard: style !== PlayerStyle.Pill
    readonly property real inset: 0.75 * Theme.rem
    readonly property alias popover: popoverState
    readonly property alias stack: stack
    readonly property alias pills: pills

    PlayerPopover { id: popoverState }
    readonly property string trackId: Player.trackId
    onTrackIdChanged: popoverState.trackChanged()
    Connections {
        target: popoverState
        function onChanged() {
            if (popoverState.open === PopoverKind.Nothing && popoverState.pending !== PopoverKind.Nothing && !menuPanel.showing && !queuePanel.showing)
                Qt.callLater(popoverState.closed)
        }
    }
    OutsidePress {
        item: stack
        active: popoverState.open !== PopoverKind.Nothing || popoverState.pending !== PopoverKind.Nothing
        onPressedOutside: popoverState.pressOutside()
        onEscapePressed: popoverState.pressOutside()
    }

    function publish() {
        if (shell)
            shell.playerBarHeight = stack.height
    }
    onShellChanged: publish()
    Component.onCompleted: publish()
    Component.onDestruction: if (shell) shell.playerBarHeight = shell.defaultPlayerBarHeight

    Column {
        id: stack
        objectName: "dockStack"
        spacing: Theme.space2
        x: dock.style === PlayerStyle.CardLeft ? dock.inset : Math.round((dock.width - width) / 2)
        y: dock.height - dock.bottomInset - dock.inset - height
        onHeightChanged: dock.publish()

        // The card: times over the seek slider, then lyrics and queue; the controls; full
        // screen and volume.
        Rectangle {
            id: card
            objectName: "playerCard"
            visible: dock.hasCard
            width: Math.min(39.75 * Theme.rem, dock.width - 2 * dock.inset)
            height: cardBody.implicitHeight + 2 * Theme.space4
            radius: 22
            color: Theme.panel
            border.color: Theme.border

            Item {
                id: queueTab
                width: Math.min(card.width, queueContent.implicitWidth + 12)
                height: card.height
                x: card.width - width
            }
            AttachedPanel {
                id: queuePanel
                objectName: "cardQueuePopover"
                anchors.fill: queueTab
                up: true
                open: dock.hasCard && popoverState.open === PopoverKind.Queue
                radius: card.radius
                panelRadius: 22
                align: "right"
                surface: card.color
                stroke: "transparent"
                contentHeight: queueContent.implicitHeight + 12
                onClosed: popoverState.closed()
                PlayerQueueContent { id: queueContent; x: 6; y: 6; active: dock.hasCard && (popoverState.content === PopoverKind.Queue) }
            }

            Column {
                id: cardBody
                x: Theme.space4
                y: Theme.space4
                width: card.width - 2 * Theme.space4
                spacing: Theme.space2
                Item {
                    width: parent.width
                    height: elapsed.implicitHeight
                    PlayerTime { id: elapsed; seconds: Player.positionSeconds }
                    PlayerTime { anchors.right: parent.right; seconds: Player.durationSeconds }
                }
                PlayerSeekSlider { objectName: "seekSlider"; width: parent.width }
                Item {
                    width: parent.width
                    height: transport.implicitHeight
                    Row {
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: Theme.space1
                        PlayerLyricsButton { size: "sm" }
                        IconButton {
                            objectName: "queueButton"
                            size: "sm"
                            icon: "playlist"
                            label: I18n.locale, I18n.t("player.queue")
                            active: popoverState.open === PopoverKind.Queue
                            onClicked: popoverState.press(PopoverKind.Queue)
                        }
                    }
                    PlayerTransport {
                        id: transport
                        anchors.centerIn: parent
                        playSide: 2.5 * Theme.rem
                    }
                    Row {
                        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                        spacing: Theme.space1
                        IconButton {
                            objectName: "expandButton"
                            size: "sm"
                            icon: "sound-quality"
                            label: I18n.locale, I18n.t("player.expand")
                            onClicked: PlayerViews.openNowPlaying()
                        }
                        PlayerVolume {
                            objectName: "volumeGroup"
                            growOnHover: true
                            sliderWidth: 5 * Theme.rem
                            anchors.verticalCenter: parent.verticalCenter
                        }
                    }
                }
            }
            BufferingShimmer { anchors.fill: parent; anchors.margins: 1; active: Player.isBuffering }
        }

        // The pills: like, the track, options with its popoverState. They fade out while the
        // card's queue is open.
        Row {
            id: pills
            objectName: "dockPills"
            anchors.horizontalCenter: dock.style === PlayerStyle.CardLeft ? undefined : parent.horizontalCenter
            spacing: Theme.space2
            opacity: dock.hasCard && popoverState.open === PopoverKind.Queue ? 0 : 1
            Behavior on opacity { NumberAnimation { duration: Theme.duration(Theme.base) } }

            Rectangle {
                width: 3 * Theme.rem
                height: width
                radius: width / 2
                color: Theme.panel
                border.color: Theme.border
                PlayerLikeButton { anchors.centerIn: parent; size: "md" }
            }
            Rectangle {
                id: trackPill
                objectName: "trackPill"
                width: Math.min(28 * Theme.rem, dock.width * 0.6)
                height: 3 * Theme.rem
                radius: height / 2
                color: Theme.panel
                border.color: Theme.border
                clip: true
                Pressable {
                    id: cover
                    objectName: "coverButton"
                    x: (trackPill.height - width) / 2
                    width: 2.25 * Theme.rem
                    height: width
                    anchors.verticalCenter: parent.verticalCenter
                    label: I18n.locale, I18n.t("player.expand")
                    onActivated: PlayerViews.openNowPlaying()
                    CoverImage { anchors.fill: parent; url: Player.coverUrl; round: true }
                }
                Pressable {
                    objectName: "titleBlock"
                    anchors { left: cover.right; leftMargin: Theme.space3; right: pillPlay.visible ? pillPlay.left : parent.right; rightMargin: Theme.space4; verticalCenter: parent.verticalCenter }
                    height: pillTexts.implicitHeight
                    label: I18n.locale, I18n.t("player.expand")
                    onActivated: PlayerViews.openNowPlaying()
                    Column {
                        id: pillTexts
                        width: parent.width
                        PlayerLink {
                            width: Math.min(implicitWidth, parent.width)
                            text: Player.title
                            address: Player.titleAddress
                            weight: Theme.semibold
                            color: Theme.text
                            fadeColor: trackPill.color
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
                IconButton {
                    id: pillPlay
                    objectName: "playButton"
                    visible: !dock.hasCard
                    anchors { right: parent.right; rightMargin: Theme.space2; verticalCenter: parent.verticalCenter }
                    icon: Player.isPlaying ? "pause" : "play"
                    animated: true
                    highlighted: true
                    label: I18n.locale, Player.isPlaying ? I18n.t("actions.pause") : I18n.t("actions.play")
                    shortcut: "Space"
                    onClicked: Player.togglePlay()
                }
                BufferingShimmer { anchors.fill: parent; active: Player.isBuffering }
            }
            Rectangle {
                id: optionsPill
                width: 3 * Theme.rem
                height: width
                radius: width / 2
                color: Theme.panel
                border.color: Theme.border
                AttachedPanel {
                    id: menuPanel
                    objectName: "optionsPopover"
                    anchors.fill: parent
                    up: true
                    open: popoverState.open === PopoverKind.More || (!dock.hasCard && popoverState.open === PopoverKind.Queue)
                    radius: optionsPill.radius
                    panelRadius: 18
                    align: dock.style === PlayerStyle.CardLeft ? "left" : "right"
                    surface: optionsPill.color
                    panelWidth: menuContent.implicitWidth + 12
                    contentHeight: menuContent.implicitHeight + 12
                    onClosed: popoverState.closed()
                    PlayerPopoverContent {
                        id: menuContent
                        x: 6
                        y: 6
                        popover: popoverState
                        pillDock: !dock.hasCard
                        kind: dock.hasCard ? PopoverKind.More : popoverState.content
                    }
                }
                IconButton {
                    objectName: "moreButton"
                    anchors.centerIn: parent
                    icon: "options"
                    label: I18n.locale, I18n.t("player.more")
                    active: menuPanel.open
                    onClicked: dock.hasCard ? popoverState.press(PopoverKind.More) : popoverState.toggle(PopoverKind.More)
                    Accessible.role: Accessible.ButtonMenu
                }
            }
        }
    }
}
