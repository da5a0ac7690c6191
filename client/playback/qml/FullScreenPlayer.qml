pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation
import Zefo.Playback

// The full-screen player over the whole window, entering and leaving with a fade and a
// 16 px slide (0.2 s). Escape, the collapse button and any link in it close it; it renders
// nothing without a current track. With the lyrics open the lyrics panel stands beside the
// stage, or in windows at most 799 px wide above the controls with the cover hidden.
Item {
    id: overlay
    readonly property bool shown: PlayerViews.isNowPlayingOpen && Player.hasTrack
    readonly property bool narrow: width <= 799
    readonly property bool lyricsOpen: Lyrics.isOpen
    readonly property bool lyricsBeside: lyricsOpen && !narrow
    readonly property bool lyricsAbove: lyricsOpen && narrow

    visible: opacity > 0
    opacity: shown ? 1 : 0
    Behavior on opacity { NumberAnimation { duration: Theme.duration(Theme.base); easing.type: Easing.BezierSpline; easing.bezierCurve: Theme.easeOut } }
    transform: Translate {
        y: overlay.shown ? 0 : 16
        Behavior on y { NumberAnimation { duration: Theme.duration(Theme.base); easing.type: Easing.BezierSpline; easing.bezierCurve: Theme.easeOut } }
    }
    Accessible.role: Accessible.Dialog
    Accessible.name: Player.title

    function close() { PlayerViews.closeNowPlaying() }
    onShownChanged: if (shown) forceActiveFocus()
    Shortcut {
        sequence: "Escape"
        enabled: overlay.shown
        onActivated: overlay.close()
    }

    // The page behind takes no pointer while this is shown; while it fades out, the page
    // has the pointer again.
    MouseArea {
        anchors.fill: parent
        enabled: overlay.shown
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
        onWheel: (wheel) => { wheel.accepted = true }
    }
    // Plain page colour: the cover's rounded corners are drawn in it.
    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    // Top bar: a window drag area with the lyrics and collapse buttons.
    Item {
        id: topBar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: Theme.gutter + Theme.heightTopBar
        DragRegion { anchors.fill: parent }
        Row {
            anchors { right: parent.right; rightMargin: Theme.gutter; bottom: parent.bottom }
            spacing: Theme.space2
            IconButton {
                objectName: "fullScreenLyricsButton"
                icon: "lyrics"
                active: Lyrics.isOpen
                label: I18n.locale, I18n.t("player.lyrics")
                onClicked: Lyrics.toggle()
            }
            IconButton {
                objectName: "collapseButton"
                icon: "collapse"
                label: I18n.locale, I18n.t("player.collapse")
                onClicked: overlay.close()
            }
        }
    }

    Item {
        id: body
        anchors { left: parent.left; right: parent.right; top: topBar.bottom; bottom: parent.bottom; margins: Theme.gutter }

        Column {
            id: stage
            objectName: "stage"
            width: overlay.lyricsBeside ? Math.min(28 * Theme.rem, body.width * 0.42) : Math.min(28 * Theme.rem, body.width)
            x: overlay.lyricsBeside ? Math.max(0, (body.width * 0.42 - width) / 2) : Math.round((body.width - width) / 2)
            y: overlay.lyricsAbove ? 0 : Math.max(0, Math.round((body.height - height) / 2))
            spacing: Theme.space4

            CoverImage {
                objectName: "fullScreenCover"
                visible: !overlay.lyricsAbove
                width: Math.min(20 * Theme.rem, overlay.height * 0.45)
                height: width
                anchors.horizontalCenter: parent.horizontalCenter
                url: Player.coverUrl
                radius: 16
            }
            Column {
                id: texts
                width: parent.width
                spacing: Theme.space1
                PlayerLink {
                    objectName: "fullScreenTitle"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(implicitWidth, parent.width)
                    text: Player.title
                    address: Player.titleAddress
                    pixelSize: Theme.fontXl
                    weight: Theme.strong
                    color: Theme.text
                    onFollowed: overlay.close()
                }
                PerformerLine {
                    visible: failure.message === ""
                    marquee: true
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(implicitWidth, parent.width)
                    links: Player.artistLinks
                    pixelSize: Theme.fontBase
                    onFollowed: overlay.close()
                }
                PlayerFailure {
                    id: failure
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    font.pixelSize: Theme.fontBase
                }
                PlayerLink {
                    objectName: "fullScreenAlbum"
                    visible: Player.albumAddress !== ""
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(implicitWidth, parent.width)
                    text: Player.album
                    address: Player.albumAddress
                    pixelSize: Theme.fontSm
                    color: Theme.textFaint
                    onFollowed: overlay.close()
                }
            }
            // Where the lyrics stand in a narrow window.
            Item {
                id: lyricsSlot
                visible: overlay.lyricsAbove
                width: parent.width
                height: overlay.lyricsAbove ? Math.max(0, body.height - texts.height - controls.height - 2 * stage.spacing) : 0
            }
            Column {
                id: controls
                width: parent.width
                spacing: Theme.space3
                Row {
                    width: parent.width
                    spacing: Theme.space2
                    PlayerTime { id: elapsed; seconds: Player.positionSeconds; anchors.verticalCenter: parent.verticalCenter }
                    PlayerSeekSlider {
                        objectName: "fullScreenSeek"
                        width: parent.width - elapsed.width - total.width - 2 * Theme.space2
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    PlayerTime { id: total; seconds: Player.durationSeconds; anchors.verticalCenter: parent.verticalCenter }
                }
                PlayerTransport {
                    anchors.horizontalCenter: parent.horizontalCenter
                    size: "md"
                    playSide: 3.5 * Theme.rem
                    playIconSize: 32
                    spacing: Theme.space4
                }
                // The volume row; the wheel over it changes the volume.
                Item {
                    id: volumeRow
                    objectName: "volumeRow"
                    width: parent.width
                    height: volume.height
                    WheelHandler {
                        onWheel: (event) => {
                            event.accepted = true
                            Player.wheelVolume(event.angleDelta.y)
                        }
                    }
                    PlayerVolume {
                        id: volume
                        anchors.verticalCenter: parent.verticalCenter
                        sliderWidth: volumeRow.width - like.width - 2 * Theme.rem - Theme.space2 - Theme.space3
                    }
                    PlayerLikeButton { id: like; anchors { right: parent.right; verticalCenter: parent.verticalCenter } }
                }
            }
        }

        LyricsPanel {
            objectName: "fullScreenLyrics"
            visible: overlay.lyricsOpen
            x: overlay.lyricsBeside ? body.width * 0.42 + Theme.gutter : stage.x
            y: overlay.lyricsBeside ? 0 : stage.y + lyricsSlot.y
            width: overlay.lyricsBeside ? body.width - x : stage.width
            height: overlay.lyricsBeside ? body.height : lyricsSlot.height
        }
    }

    BufferingShimmer { anchors.fill: parent; active: Player.isBuffering }
}
