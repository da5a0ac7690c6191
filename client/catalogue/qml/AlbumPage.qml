pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation
import Zefo.Catalogue

// The album page: the header with the credited artists and the year, then the numbered
// tracks. Everything it shows and does goes through `AlbumPageObject`.
Item {
    id: page
    objectName: "albumPage"
    readonly property bool ready: AlbumPageObject.view === PageView.Ready
    implicitHeight: ready ? content.implicitHeight : states.implicitHeight
    Accessible.role: Accessible.Pane
    Accessible.name: ready ? AlbumPageObject.title : (I18n.locale, I18n.t("pages.album.eyebrow"))

    DetailPageStates {
        id: states
        width: page.width
        visible: !page.ready
        view: AlbumPageObject.view
        placeholderRows: 8
    }
    Column {
        id: content
        width: page.width
        visible: page.ready
        spacing: Theme.space7

        PageHeader {
            width: parent.width
            coverUrl: AlbumPageObject.coverUrl
            eyebrow: (I18n.locale, I18n.t("pages.album.eyebrow"))
            title: AlbumPageObject.title
            canPlay: AlbumPageObject.canPlay
            onPlay: AlbumPageObject.playAll()

            PerformerLine {
                visible: AlbumPageObject.artistLinks.length > 0
                links: AlbumPageObject.artistLinks
                width: Math.min(implicitWidth, 30 * Theme.rem)
            }
            PlainText {
                visible: AlbumPageObject.artistLinks.length === 0 && text !== ""
                text: AlbumPageObject.artistText
                color: Theme.textMuted
                font.pixelSize: Theme.fontSm
            }
            PlainText {
                visible: AlbumPageObject.year !== ""
                text: "· " + AlbumPageObject.year
                color: Theme.textMuted
                font.pixelSize: Theme.fontSm
            }
        }
        TrackList {
            objectName: "albumTracks"
            width: parent.width
            height: contentHeight
            interactive: false
            numbered: true
            tracks: AlbumPageObject.tracks
            Accessible.name: AlbumPageObject.title
        }
    }
}
