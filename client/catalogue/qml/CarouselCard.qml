pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation

// A light playlist card of a carousel: the title (bold, at most 200 px wide), the description
// under it, a round play button in the bottom-left corner and the animated quarter circles in
// the bottom-right one. Hovering or focusing dims it and lifts it above its neighbours; with
// a link the card routes there.
Pressable {
    id: card
    property string title: ""
    property string description: ""
    property string link: ""
    property bool playable: false
    property bool playing: false
    // Whether the card shows in its carousel's window; out of it the decoration keeps still.
    property bool inView: true
    // Whether the card's face is drawn (see Carousel.near); the card itself stays, with its
    // place in the row, its name and its place in the Tab order.
    property bool drawn: true
    signal play()

    // A hover handler, not the press area: over the play button the card stays hovered.
    readonly property bool engaged: hover.hovered || activeFocus || playButton.activeFocus
    readonly property real windowWidth: Window.width > 0 ? Window.width : 1200
    width: windowWidth < 800 ? Math.min(22.5 * Theme.rem, windowWidth - 3 * Theme.rem) : 22.5 * Theme.rem
    height: 13.75 * Theme.rem
    z: engaged ? 1 : 0
    label: title
    opacity: engaged ? 0.85 : 1
    Behavior on opacity { NumberAnimation { duration: Theme.duration(Theme.fast) } }
    onActivated: if (link !== "") Navigation.route(link)
    HoverHandler { id: hover }

    Rectangle {
        id: face
        anchors.fill: parent
        visible: card.drawn
        radius: 14
        color: "#ececec"
        clip: true

        CornerDecoration {
            id: decoration
            running: Theme.loopsRun && card.visible && card.inView && card.drawn
        }
        Grid {
            anchors { right: parent.right; bottom: parent.bottom }
            columns: 2
            // Six cells that stay while their state changes, so that each fade runs its course.
            Repeater {
                model: 6
                Item {
                    id: cell
                    required property int index
                    readonly property decorationPose pose: decoration.poses[index]
                    width: 60
                    height: 60
                    opacity: pose.opacity
                    transform: Scale {
                        origin { x: 30; y: 30 }
                        xScale: cell.pose.xScale
                        yScale: cell.pose.yScale
                    }
                    // A quarter circle: the top-left quarter of a 120 px disc.
                    Item {
                        anchors.fill: parent
                        clip: true
                        Rectangle {
                            width: 120
                            height: 120
                            radius: 60
                            color: Theme.background
                        }
                    }
                }
            }
        }

        Column {
            anchors { left: parent.left; top: parent.top; margins: Theme.space5 }
            spacing: Theme.space1
            PlainText {
                width: Math.min(implicitWidth, 200)
                text: card.title
                color: Theme.background
                elide: Text.ElideRight
                font { pixelSize: Theme.fontLg; weight: Theme.strong }
                Accessible.ignored: true
            }
            PlainText {
                width: Math.min(implicitWidth, face.width - 2 * Theme.space5 - 120)
                text: card.description
                visible: text !== ""
                color: Qt.rgba(0.07, 0.07, 0.07, 0.7)
                wrapMode: Text.Wrap
                maximumLineCount: 3
                elide: Text.ElideRight
                font.pixelSize: Theme.fontSm
                Accessible.ignored: true
            }
        }

        CardPlayButton {
            id: playButton
            anchors { left: parent.left; bottom: parent.bottom; margins: Theme.space5 }
            visible: card.playable
            playing: card.playing
            onClicked: card.play()
        }
    }
    FocusRing { target: card; shown: card.activeFocus }
}
