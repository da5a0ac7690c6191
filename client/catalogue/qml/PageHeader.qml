pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation

// The head of album, artist and playlist pages: a 13 rem cover (10 rem and stacked above the
// texts below 800 px), the eyebrow, the title (two lines at most), an optional meta line
// (`meta` holds any items, links included), an optional description (three lines at most)
// and the "Play All" button, disabled when nothing can be played.
Item {
    id: header
    property string coverUrl: ""
    property bool roundCover: false
    property string eyebrow: ""
    property string title: ""
    property string description: ""
    property bool canPlay: false
    default property alias meta: metaRow.data
    signal play()

    readonly property bool narrow: (Window.width > 0 ? Window.width : width) < 800
    readonly property real coverSide: (narrow ? 10 : 13) * Theme.rem

    implicitHeight: narrow ? cover.height + 20 + texts.implicitHeight
                           : Math.max(cover.height, texts.implicitHeight)

    CoverImage {
        id: cover
        width: header.coverSide
        height: width
        radius: 12
        round: header.roundCover
        url: header.coverUrl
        alternativeText: header.title
    }
    Column {
        id: texts
        x: header.narrow ? 0 : cover.width + 28
        y: header.narrow ? cover.height + 20 : Math.max(0, cover.height - implicitHeight)
        width: header.width - x
        spacing: 10
        PlainText {
            text: header.eyebrow.toUpperCase()
            color: Theme.textMuted
            font { pixelSize: Theme.fontXs; weight: Theme.semibold; letterSpacing: 0.8 }
            Accessible.name: header.eyebrow
        }
        PlainText {
            width: parent.width
            text: header.title
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            color: Theme.text
            font { pixelSize: Theme.fontDisplay(header.Window.width); weight: Theme.heavy }
            lineHeight: 1.05
            Accessible.role: Accessible.Heading
            Accessible.name: header.title
        }
        Row {
            id: metaRow
            visible: children.length > 0
            spacing: 6
        }
        PlainText {
            width: parent.width
            visible: header.description !== ""
            text: header.description
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
            color: Theme.textMuted
            font.pixelSize: Theme.fontSm
            Accessible.name: header.description
        }
        Item { width: 1; height: 4 }
        Button {
            variant: "primary"
            size: "lg"
            icon: "play"
            text: I18n.locale, I18n.t("pages.library.actions.play_all")
            enabled: header.canPlay
            onClicked: header.play()
        }
    }
}
