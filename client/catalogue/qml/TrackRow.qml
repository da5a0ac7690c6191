import QtQuick
import Zefo.Foundation
import Zefo.Catalogue

// One track of a list, activated like a button: a delegate of a TrackListModel, whose roles
// it takes as they are. A row without a stream is unavailable: out of the tab order,
// announced as disabled, inert, its cover and texts dimmed. A press goes to TrackActions,
// which plays or pauses the current track and starts any other by the list's rule.
// Lists scroll past thousands of rows, so a row at rest is texts, a cover and at most a heart:
// its links, buttons and menu are made when it is engaged (hovered, focused, its menu open, or
// always on devices without hover) and dropped when it is not.
Pressable {
    id: row
    // The list the row belongs to, and the row's roles.
    property TrackListModel list: null
    required property int index
    required property string title
    required property string artist
    required property list<performerLink> artistLinks
    required property string album
    required property string albumAddress
    required property string coverUrl
    required property real duration
    required property bool playable
    required property bool hasOptions
    required property bool liked
    required property bool current
    property int position: -1
    property bool numbered: position >= 0
    property bool playing: false
    // The like control, shown when `showLike`.
    property bool showLike: false
    property bool likeDisabled: false
    // Devices without hover show the like and options buttons all the time.
    property bool hoverCapable: !Platform.isMobileDevice
    // Whether hovering engages the row now (a list holds it off while it scrolls).
    property bool hoverEngages: true

    readonly property real windowWidth: Window.width > 0 ? Window.width : width
    readonly property bool showAlbumColumn: windowWidth >= 800
    readonly property bool showNumber: numbered && windowWidth >= 621
    readonly property bool rowHovered: hover.hovered
    readonly property bool focusWithin: {
        for (let item = Window.activeFocusItem; item; item = item.parent)
            if (item === row)
                return true
        return false
    }
    readonly property bool menuMarked: menuSlot.item ? menuSlot.item.marked : false
    readonly property bool engagedByHover: rowHovered && hoverEngages
    readonly property bool showActions: !hoverCapable || engagedByHover || focusWithin || menuMarked
    // The row's opaque background.
    readonly property color background: current ? Qt.tint(Theme.background, Theme.tint(Theme.accent, 0.08))
                                      : rowHovered && playable ? Qt.tint(Theme.background, Theme.hover)
                                      : Theme.background

    enabled: playable
    implicitHeight: 3.5 * Theme.rem
    z: menuMarked ? 2 : 0
    label: title + (artist !== "" ? ", " + artist : "")
    onActivated: TrackActions.start(row.list, row.index)

    HoverHandler { id: hover }

    // Painted only where it differs from the page: a rounded rectangle the width of the
    // list in every row is most of a frame's cost on the software renderer.
    Rectangle {
        anchors.fill: parent
        radius: 10
        color: row.background
        visible: row.current || (row.rowHovered && row.playable)
    }
    Loader {
        active: row.activeFocus
        sourceComponent: FocusRing { target: row; shown: true }
    }

    PlainText {
        id: number
        visible: row.showNumber
        x: 0
        width: visible ? 2 * Theme.rem : 0
        anchors.verticalCenter: parent.verticalCenter
        horizontalAlignment: Text.AlignHCenter
        text: row.position + 1
        color: row.current ? Theme.accent : Theme.textMuted
        opacity: row.playable ? 1 : 0.45
        font.pixelSize: Theme.fontSm
        Accessible.ignored: true
    }

    CoverImage {
        id: cover
        x: number.width + 8
        anchors.verticalCenter: parent.verticalCenter
        width: 2.5 * Theme.rem
        height: width
        url: row.coverUrl
        opacity: row.playable ? 1 : 0.45
        Loader {
            anchors.fill: parent
            active: row.playable && (row.engagedByHover || row.activeFocus)
            sourceComponent: Rectangle {
                radius: 6
                color: Qt.rgba(0, 0, 0, 0.45)
                Icon {
                    objectName: "overlayIcon"
                    anchors.centerIn: parent
                    size: 20
                    name: row.current && row.playing ? "pause" : "play"
                }
            }
        }
    }

    readonly property real trailingWidth: trailing.width + 12
    readonly property real textLeft: cover.x + cover.width + 12
    readonly property real textWidth: Math.max(0, width - textLeft - trailingWidth)

    Column {
        id: texts
        x: row.textLeft
        width: row.showAlbumColumn ? row.textWidth * 0.6 : row.textWidth
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        opacity: row.playable ? 1 : 0.45
        PlainText {
            objectName: "title"
            width: parent.width
            text: row.title
            elide: Text.ElideRight
            maximumLineCount: 1
            color: row.current ? Theme.accent : Theme.text
            font { pixelSize: Theme.fontMd; weight: Theme.medium }
            Accessible.ignored: true
        }
        PerformerLine {
            width: parent.width
            height: Theme.fontSm * 1.35
            links: row.artistLinks
            linked: row.showActions
        }
    }

    Item {
        id: album
        readonly property bool shown: row.showAlbumColumn && row.albumAddress !== ""
        visible: shown
        x: texts.x + texts.width + 16
        width: Math.min(albumText.implicitWidth, row.textWidth * 0.4 - 16)
        height: albumText.implicitHeight
        anchors.verticalCenter: parent.verticalCenter
        PlainText {
            id: albumText
            width: parent.width
            visible: !albumLink.active
            text: row.album
            elide: Text.ElideRight
            color: Theme.textMuted
            font.pixelSize: Theme.fontSm
            Accessible.ignored: true
        }
        Loader {
            id: albumLink
            width: parent.width
            active: album.shown && row.showActions
            sourceComponent: LinkButton {
                text: row.album
                address: row.albumAddress
                font.pixelSize: Theme.fontSm
            }
        }
    }

    Row {
        id: trailing
        anchors { right: parent.right; rightMargin: 4; verticalCenter: parent.verticalCenter }
        spacing: 4
        Item {
            anchors.verticalCenter: parent.verticalCenter
            width: 2 * Theme.rem
            height: width
            visible: row.showLike
            // A liked row at rest shows the filled heart alone.
            Icon {
                objectName: "likedMark"
                anchors.centerIn: parent
                size: 16
                name: "like-filled"
                color: Theme.accent
                opacity: row.likeDisabled ? 0.5 : 1
                visible: row.liked && !likeSlot.active
            }
            Loader {
                id: likeSlot
                anchors.fill: parent
                active: row.showLike && row.showActions
                sourceComponent: IconButton {
                    objectName: "likeButton"
                    size: "sm"
                    icon: row.liked ? "like-filled" : "like"
                    highlighted: row.liked
                    enabled: !row.likeDisabled
                    label: I18n.locale, I18n.t("player.like")
                    onClicked: TrackActions.toggleLike(row.list, row.index)
                }
            }
        }
        PlainText {
            anchors.verticalCenter: parent.verticalCenter
            width: 3 * Theme.rem
            horizontalAlignment: Text.AlignRight
            text: row.duration > 0 ? TimeFormat.formatTime(row.duration) : ""
            color: Theme.textMuted
            opacity: row.playable ? 1 : 0.45
            font.pixelSize: Theme.fontSm
            Accessible.ignored: true
        }
        Item {
            anchors.verticalCenter: parent.verticalCenter
            width: 2 * Theme.rem
            height: width
            Loader {
                id: menuSlot
                anchors.fill: parent
                active: row.hasOptions && row.showActions
                sourceComponent: TrackMenu {
                    objectName: "trackMenu"
                    list: row.list
                    index: row.index
                    albumAddress: row.albumAddress
                }
            }
        }
    }
}
