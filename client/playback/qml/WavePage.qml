pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation
import Zefo.Playback
import Zefo.Catalogue

// The home screen: the wave button over its rings, the wave settings, and a short list of
// what the wave will play (or, before it plays, what is in the feed). Everything it shows
// and does goes through `Wave`.
Item {
    id: page
    objectName: "wavePage"
    implicitHeight: column.implicitHeight
    Accessible.role: Accessible.Pane
    Accessible.name: (I18n.locale, I18n.t("pages.wave.title"))

    Component.onCompleted: Wave.openPage()

    // The nearest scroller above the page, for the settings popover's scroll rule.
    function findScroller(): Flickable {
        for (let item = page.parent; item; item = item.parent) {
            if (item instanceof Flickable)
                return item
        }
        return null
    }

    Column {
        id: column
        width: page.width
        spacing: Theme.space7

        Item {
            id: hero
            width: parent.width
            height: rings.height + Theme.space4 + settings.height

            WaveRings {
                id: rings
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(hero.width, 34 * Theme.rem)
                height: width * 0.62
                active: Wave.playing || Wave.starting
            }
            WaveButton {
                id: button
                anchors { horizontalCenter: parent.horizontalCenter; bottom: rings.bottom }
            }
            WaveSettingsChip {
                id: settings
                objectName: "waveSettings"
                anchors { horizontalCenter: parent.horizontalCenter; top: rings.bottom; topMargin: Theme.space4 }
                scroller: page.findScroller()
            }
        }

        Column {
            id: listBlock
            width: parent.width
            spacing: Theme.space3
            z: -1 // the settings popover opens over it

            SectionHeading {
                text: (I18n.locale, I18n.t(Wave.upNext ? "pages.wave.up_next" : "pages.wave.feed"))
            }
            Column {
                width: parent.width
                spacing: 2
                Accessible.role: Accessible.List
                Accessible.name: (I18n.locale, I18n.t(Wave.upNext ? "pages.wave.up_next" : "pages.wave.feed"))
                Repeater {
                    model: Wave.tracks
                    TrackRow {
                        width: listBlock.width
                        list: Wave.tracks
                        playing: TrackActions.isPlaying
                    }
                }
            }
            SkeletonTrackRows {
                width: parent.width
                count: 6
                visible: Wave.tracks.count === 0 && Wave.discoverLoading
            }
            EmptyState {
                anchors.horizontalCenter: parent.horizontalCenter
                visible: Wave.tracks.count === 0 && !Wave.discoverLoading
                icon: "disc"
                title: (I18n.locale, I18n.t(Wave.discoverFailed ? "pages.wave.failed" : "pages.wave.empty"))
            }
        }
    }
}
