pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation

// A release or playlist card: a square cover that tilts under the pointer with a soft
// highlight, a play button in its bottom-right corner (shown while the card is hovered or
// holds focus, and only when there is something to play), the title in up to two lines and
// the artist line. With a link the cover and the title lead there.
Item {
    id: card
    property string title: ""
    property string coverUrl: ""
    property string link: ""
    property list<performerLink> artists
    property bool playable: false
    signal play()

    readonly property bool engaged: hover.hovered || cover.activeFocus || playButton.activeFocus
    // The pointer over the cover, 0…1 from its left and top; (0.5, 0.5) at rest.
    property real pointerX: 0.5
    property real pointerY: 0.5
    readonly property bool tilting: coverHover.hovered && !Theme.reducedMotion
    // Whether the card's pictures, texts and buttons are drawn (see Carousel.near); the cover
    // stays, with the card's place, its name and its place in the Tab order.
    property bool drawn: true

    implicitWidth: 13.75 * Theme.rem
    // The cover is as wide as the card; under it the title and the artist line.
    implicitHeight: width + 3.75 * Theme.rem
    Accessible.role: Accessible.Grouping
    Accessible.name: title

    HoverHandler { id: hover }

    Pressable {
        id: cover
        objectName: "releaseCover"
        width: card.width
        height: width
        label: card.title
        enabled: card.link !== ""
        Accessible.focusable: true
        onActivated: Navigation.route(card.link)

        HoverHandler {
            id: coverHover
            onPointChanged: {
                if (!hovered || cover.width <= 0)
                    return
                card.pointerX = Math.max(0, Math.min(1, point.position.x / cover.width))
                card.pointerY = Math.max(0, Math.min(1, point.position.y / cover.height))
            }
            onHoveredChanged: if (!hovered) { card.pointerX = 0.5; card.pointerY = 0.5 }
        }

        Item {
            id: face
            anchors.fill: parent
            visible: card.drawn
            transform: [
                Rotation {
                    origin { x: face.width / 2; y: face.height / 2 }
                    axis { x: 0; y: 1; z: 0 }
                    angle: card.tilting ? CarouselMath.tiltAboutVertical(card.pointerX) : 0
                    Behavior on angle { NumberAnimation { duration: Theme.duration(220); easing.type: Easing.OutCubic } }
                },
                Rotation {
                    origin { x: face.width / 2; y: face.height / 2 }
                    axis { x: 1; y: 0; z: 0 }
                    angle: card.tilting ? CarouselMath.tiltAboutHorizontal(card.pointerY) : 0
                    Behavior on angle { NumberAnimation { duration: Theme.duration(220); easing.type: Easing.OutCubic } }
                }
            ]
            CoverImage {
                anchors.fill: parent
                radius: 10
                url: card.coverUrl
                alternativeText: card.title
            }
            // The highlight follows the pointer.
            Item {
                anchors.fill: parent
                clip: true
                opacity: card.engaged && !Theme.reducedMotion ? 1 : 0
                visible: opacity > 0
                Behavior on opacity { NumberAnimation { duration: Theme.duration(Theme.base) } }
                Image {
                    width: face.width * 1.2
                    height: width
                    x: card.pointerX * face.width - width / 2
                    y: card.pointerY * face.height - height / 2
                    source: "qrc:/zefo/images/shine.png"
                    sourceSize: Qt.size(128, 128)
                    smooth: true
                    asynchronous: true
                }
            }
        }
        FocusRing { target: cover; shown: cover.activeFocus }
    }

    CardPlayButton {
        id: playButton
        objectName: "releasePlay"
        anchors { right: cover.right; bottom: cover.bottom; margins: Theme.space3 }
        side: 2.5 * Theme.rem
        visible: card.playable && card.drawn
        opacity: card.engaged ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: Theme.duration(Theme.base) } }
        onClicked: card.play()
    }

    Column {
        anchors { top: cover.bottom; topMargin: Theme.space3; left: parent.left; right: parent.right }
        visible: card.drawn
        spacing: Theme.space2
        PlainText {
            id: titleText
            width: parent.width
            text: card.title
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font { pixelSize: Theme.fontSm; weight: Theme.semibold }
            Accessible.ignored: true
            TapHandler {
                enabled: card.link !== ""
                onTapped: Navigation.route(card.link)
            }
            HoverHandler { cursorShape: card.link !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor }
        }
        Flow {
            width: parent.width
            spacing: Theme.space2
            Repeater {
                model: card.artists
                Row {
                    id: artist
                    required property performerLink modelData
                    spacing: Theme.space1
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: Theme.rem
                        height: Theme.rem
                        radius: width / 2
                        color: Theme.surfaceRaised
                    }
                    LinkButton {
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, 11 * Theme.rem)
                        text: artist.modelData.name
                        font.pixelSize: Theme.fontXs
                        address: artist.modelData.address
                    }
                }
            }
        }
    }
}
