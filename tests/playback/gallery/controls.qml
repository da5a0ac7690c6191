import QtQuick
import QtQuick.Window
import Zefo.Foundation
import Zefo.Playback
import Zefo.Catalogue
import Zefo.TestSupport

// The track list with its header, tiles and the player controls, for screenshots.
Window {
    id: window
    width: 1100
    height: 1500
    visible: true
    color: Theme.background
    property alias trackList: list

    Column {
        x: 32
        y: 28
        width: window.width - 64
        spacing: 28

        PageHeader {
            width: parent.width
            coverUrl: TestTracks.coverOrigin + "/covers/1.png"
            eyebrow: "Album"
            title: "Night Ferries"
            description: "Harbour songs recorded over one winter, with the foghorns left in."
            canPlay: true
            LinkButton { text: "Lantern Hall"; address: "/artist?name=Lantern+Hall"; font.pixelSize: Theme.fontSm }
            Text { text: "· 2023"; color: Theme.textMuted; font { family: Theme.fontFamily; pixelSize: Theme.fontSm } }
        }
        TrackList {
            id: list
            width: parent.width
            height: contentHeight
            interactive: false
            numbered: true
            showLike: true
            tracks: TestTracks.tracks
        }
        TileGrid {
            width: parent.width
            AlbumTile { title: "Night Ferries"; subtitle: "Lantern Hall"; coverUrl: TestTracks.coverOrigin + "/covers/1.png" }
            AlbumTile { title: "Quiet Rooms"; subtitle: "Paper Moons · 2021"; coverUrl: TestTracks.coverOrigin + "/covers/3.png" }
            AlbumTile { title: "A Title Long Enough To Be Cut At The Edge"; subtitle: "Various"; coverUrl: TestTracks.coverOrigin + "/covers/2.png" }
            AlbumTile { title: "Broken Cover"; subtitle: "placeholder"; coverUrl: "file:///etc/passwd" }
            AlbumTile { title: "Collected Works"; coverUrl: TestTracks.coverOrigin + "/covers/4.png" }
        }
        TileGrid {
            width: parent.width
            ArtistCard { name: "Lantern Hall"; meta: "12 tracks"; avatarUrl: TestTracks.coverOrigin + "/covers/2.png" }
            ArtistCard { name: "Paper Moons"; meta: "3 tracks"; avatarUrl: TestTracks.coverOrigin + "/covers/3.png" }
            ArtistCard { name: "Mira Vale"; avatarUrl: "" }
            ArtistCard { name: "Choir of Many Voices"; meta: "1 track"; avatarUrl: TestTracks.coverOrigin + "/covers/4.png" }
        }
        Row {
            spacing: 24
            Column {
                width: 420
                spacing: 12
                ListRow { width: parent.width; title: "Night Ferries"; subtitle: "Album · Lantern Hall"; coverUrl: TestTracks.coverOrigin + "/covers/1.png"; trailing: "12"; link: "/album?id=1" }
                ListRow { width: parent.width; title: "Mira Vale"; subtitle: "Artist"; round: true; coverUrl: TestTracks.coverOrigin + "/covers/2.png" }
                SearchField { width: parent.width; clearable: true; text: "harbour"; placeholder: "Search" }
                SearchField { width: parent.width; size: "sm"; placeholder: "Search in liked songs..." }
                ChoiceChips {
                    width: parent.width
                    value: "calm"
                    items: [{ value: "favorite", label: "Favourite" }, { value: "calm", label: "Calm" }, { value: "sad", label: "Sad" }, { value: "focus", label: "Focus" }]
                }
            }
            Column {
                width: 480
                spacing: 14
                Rectangle {
                    width: parent.width
                    height: 72
                    radius: 14
                    color: Theme.surface
                    Row {
                        x: 12
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 8
                        CoverImage { width: 48; height: 48; url: TestTracks.coverOrigin + "/covers/2.png" }
                        MarqueeText { width: 150; anchors.verticalCenter: parent.verticalCenter; text: "An Unreasonably Long Title For A Song"; fadeColor: Theme.surface }
                        IconButton { icon: "shuffle"; label: "Shuffle"; size: "sm"; active: true; anchors.verticalCenter: parent.verticalCenter }
                        IconButton { icon: "play"; label: "Play"; shortcut: "Space"; size: "lg"; highlighted: true; anchors.verticalCenter: parent.verticalCenter }
                        IconButton { icon: "like-filled"; label: "Like"; highlighted: true; anchors.verticalCenter: parent.verticalCenter }
                        IconButton { icon: "volume"; label: "Volume"; anchors.verticalCenter: parent.verticalCenter }
                    }
                    BufferingShimmer { anchors.fill: parent; active: true }
                }
                Slider { width: parent.width; value: 0.35; commitOnRelease: true; label: "Seek"; valueText: SliderMath.seekValueText(65, 187) }
                Slider { width: 160; value: 0.8; snapEdges: true; label: "Volume"; focus: true }
                Text { text: TimeFormat.formatTime(65) + " / " + TimeFormat.formatTime(187); color: Theme.textMuted; font.family: Theme.fontFamily }
            }
        }
        PageHeaderSkeleton { width: parent.width; roundCover: true }
    }
}
