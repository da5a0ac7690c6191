pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation
import Zefo.Playback

// The words of the current track. Synced lyrics follow the line being sung, keep it centred
// and seek on a click; a hand on the scroller pauses the following for a while. What is shown
// and which line is active come from `Lyrics`; this view draws and forwards input.
Item {
    id: panel
    readonly property int content: Lyrics.content
    readonly property bool showsLines: content === LyricsContent.Synced || content === LyricsContent.Plain
    // Room above and below synced text so that the first and last lines reach the centre.
    readonly property real endSpace: content === LyricsContent.Synced
                                     ? 0.35 * (Window.height > 0 ? Window.height : height)
                                     : Theme.space7
    readonly property real fadeSize: Math.min(0.2 * scroller.height, 6 * Theme.rem)
    property alias follower: follower
    property alias scroller: scroller

    function lineItem(row: int): Item { return syncedLines.itemAt(row) }

    // Centres the active line (only synced lyrics have one).
    function follow(animated: bool) {
        const row = Lyrics.activeIndex
        const line = content === LyricsContent.Synced && row >= 0 ? lineItem(row) : null
        if (!line)
            return
        lines.forceLayout()
        const top = follower.centredTop(lines.y + line.y, line.height, scroller.height,
                                        scroller.contentHeight)
        scrollMotion.stop()
        if (!animated || Theme.reducedMotion) {
            scroller.contentY = top
            return
        }
        scrollMotion.to = top
        scrollMotion.start()
    }
    // 1 inside the scroller, falling to 0 at its top and bottom edges.
    function edgeFade(centreY: real): real {
        const distance = Math.min(centreY, scroller.height - centreY)
        return Math.max(0, Math.min(1, distance / fadeSize))
    }

    Accessible.role: Accessible.Pane
    Accessible.name: I18n.locale, I18n.t("player.lyrics")

    LyricsScrollHold { id: follower }

    Connections {
        target: Lyrics
        function onActiveIndexChanged() {
            if (follower.following())
                Qt.callLater(panel.follow, true)
        }
        function onTrackIdChanged() {
            scrollMotion.stop()
            scroller.contentY = 0
        }
    }
    onHeightChanged: if (follower.following()) Qt.callLater(panel.follow, false)
    Component.onCompleted: Qt.callLater(panel.follow, false)

    Column {
        id: placeholder
        visible: panel.content === LyricsContent.Loading
        anchors { left: parent.left; right: parent.right; margins: Theme.space6
                  verticalCenter: parent.verticalCenter }
        spacing: Theme.space4
        Accessible.role: Accessible.Indicator
        Accessible.name: I18n.locale, I18n.t("player.lyrics_loading")
        Repeater {
            model: [0.64, 0.48, 0.72, 0.40, 0.58, 0.66]
            Skeleton {
                required property real modelData
                required property int index
                width: panel.width * modelData
                height: 1.5 * Theme.rem
                delay: index * 120
            }
        }
    }

    EmptyState {
        anchors.centerIn: parent
        visible: panel.content === LyricsContent.Missing || panel.content === LyricsContent.Failed
                 || panel.content === LyricsContent.Instrumental
        icon: "lyrics"
        title: I18n.locale, panel.content === LyricsContent.Missing ? I18n.t("player.lyrics_missing")
                          : panel.content === LyricsContent.Failed ? I18n.t("player.lyrics_failed")
                          : I18n.t("player.lyrics_instrumental")
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        visible: panel.showsLines
        clip: true
        contentWidth: width
        contentHeight: lines.height + 2 * panel.endSpace
        boundsBehavior: Flickable.StopAtBounds
        // Drags and wheel turns take over from the following.
        onMovementStarted: {
            scrollMotion.stop()
            follower.touch()
        }

        NumberAnimation {
            id: scrollMotion
            target: scroller
            property: "contentY"
            duration: Theme.duration(500)
            easing.type: Easing.BezierSpline
            easing.bezierCurve: Theme.easeOut
        }

        Column {
            id: lines
            x: Theme.space6
            y: panel.endSpace
            width: scroller.width - 2 * Theme.space6
            spacing: panel.content === LyricsContent.Synced ? Theme.space1 : 0

            Repeater {
                id: syncedLines
                model: panel.content === LyricsContent.Synced ? Lyrics.lines : null
                SyncedLyricLine {
                    width: lines.width
                    activeIndex: Lyrics.activeIndex
                    fade: panel.edgeFade(lines.y + y + height / 2 - scroller.contentY)
                    onActivated: {
                        follower.resume()
                        Lyrics.seekToLine(index)
                        Qt.callLater(panel.follow, true)
                    }
                }
            }
            Repeater {
                model: panel.content === LyricsContent.Plain ? Lyrics.lines : null
                PlainText {
                    required text
                    required property bool isBreak
                    width: lines.width
                    height: isBreak ? Theme.space4 : implicitHeight + Theme.space2
                    wrapMode: Text.Wrap
                    color: Theme.text
                    opacity: panel.edgeFade(lines.y + y + height / 2 - scroller.contentY)
                    font { pixelSize: Theme.fontLg; weight: Theme.medium }
                    lineHeight: 1.3
                    Accessible.ignored: isBreak
                }
            }
        }
    }

    // Sees every press on the scroller before the lines or the scroller take it.
    Item {
        anchors.fill: scroller
        visible: panel.showsLines
        PointHandler {
            acceptedButtons: Qt.AllButtons
            onActiveChanged: if (active) follower.touch()
        }
    }
}
