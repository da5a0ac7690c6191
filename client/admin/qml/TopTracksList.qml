pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation
import Zefo.Admin

// Ranked tracks: rank, cover, title, artist and "{count} listens".
Column {
    id: list
    property list<topTrack> tracks

    width: parent ? parent.width : implicitWidth
    spacing: Theme.space2

    Repeater {
        model: list.tracks
        Item {
            id: entry
            required property topTrack modelData
            required property int index
            width: list.width
            implicitHeight: 2.5 * Theme.rem
            Accessible.role: Accessible.StaticText
            Accessible.name: (index + 1) + ". " + modelData.title + ", " + modelData.artist + ", "
                             + listens.text

            PlainText {
                id: rank
                width: 1.5 * Theme.rem
                anchors.verticalCenter: parent.verticalCenter
                text: entry.index + 1
                horizontalAlignment: Text.AlignRight
                color: Theme.textFaint
                font { pixelSize: Theme.fontSm; weight: Theme.semibold }
                Accessible.ignored: true
            }
            CoverImage {
                id: cover
                anchors { left: rank.right; leftMargin: Theme.space3; verticalCenter: parent.verticalCenter }
                width: 2.5 * Theme.rem
                height: width
                url: Media.resolve(entry.modelData.coverUrl)
                Accessible.ignored: true
            }
            Column {
                anchors { left: cover.right; leftMargin: Theme.space3; right: listens.left
                          rightMargin: Theme.space3; verticalCenter: parent.verticalCenter }
                PlainText {
                    width: parent.width
                    text: entry.modelData.title
                    elide: Text.ElideRight
                    color: Theme.text
                    font { pixelSize: Theme.fontMd; weight: Theme.medium }
                    Accessible.ignored: true
                }
                PlainText {
                    width: parent.width
                    text: entry.modelData.artist
                    elide: Text.ElideRight
                    color: Theme.textMuted
                    font.pixelSize: Theme.fontSm
                    Accessible.ignored: true
                }
            }
            PlainText {
                id: listens
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                text: (I18n.locale, I18n.t("admin.overview.listens_count",
                                           {count: AdminFormat.number(entry.modelData.listens)}))
                color: Theme.textMuted
                font.pixelSize: Theme.fontSm
                Accessible.ignored: true
            }
        }
    }
}
