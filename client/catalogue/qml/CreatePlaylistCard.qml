pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation

// The first cell of the playlist grid: a large "+" over "Create Playlist". The service has
// no way to create a playlist yet, so the card is shown disabled and its tooltip says so.
Item {
    id: card
    readonly property string label: (I18n.locale, I18n.t("pages.library.actions.create_playlist"))
    implicitWidth: 13.75 * Theme.rem
    implicitHeight: width + 3.75 * Theme.rem
    Tooltip.text: (I18n.locale, I18n.t("pages.library.actions.create_playlist_unavailable"))
    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.description: Tooltip.text
    enabled: false

    Rectangle {
        width: card.width
        height: width
        radius: 10
        color: Theme.surface
        border.color: Theme.border
        opacity: 0.5
        Icon {
            anchors.centerIn: parent
            name: "plus"
            size: 48
            color: Theme.textMuted
        }
    }
    PlainText {
        y: card.width + Theme.space3
        width: card.width
        text: card.label
        color: Theme.textMuted
        elide: Text.ElideRight
        font { pixelSize: Theme.fontSm; weight: Theme.semibold }
        Accessible.ignored: true
    }
}
