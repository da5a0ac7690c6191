pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation

// The open panel and its trigger drawn as one continuous shape. Lay it over the trigger
// (same position and size); the panel grows below it (above with `up`). The content's
// height is `contentHeight`; `closed()` comes when the closing motion has finished.
Item {
    id: panel
    property bool open: false
    property real radius: 12
    property real panelRadius: 14
    property real panelWidth: width
    property real contentHeight: 0
    property string align: "left"
    property bool up: false
    property bool blend: false
    property color surface: Theme.panel
    property color attachColor: Theme.surfaceRaised
    property color endColor: Theme.panel
    property color stroke: Qt.rgba(1, 1, 1, 0.1)
    default property alias content: body.data
    signal closed()

    property real openHeight: open ? contentHeight : 0
    Behavior on openHeight {
        NumberAnimation {
            duration: Theme.duration(panel.open ? 220 : 130)
            easing.type: Easing.BezierSpline
            easing.bezierCurve: panel.open ? Theme.easeOut : Theme.easeInOut
        }
    }
    onOpenHeightChanged: if (!open && openHeight <= 0) closed()
    readonly property bool showing: openHeight > 0
    readonly property real extra: Math.max(0, panelWidth - width)
    readonly property real shownExtra: AttachedPanelShape.shownExtra(extra, openHeight, radius)
    readonly property real bodyX: align === "right" ? width - Math.max(width, panelWidth)
                                : align === "center" ? (width - Math.max(width, panelWidth)) / 2 : 0

    // The outline lives in its own file, loaded on first opening, so that the shapes module
    // stays off the start-up path.
    Loader {
        active: panel.showing || status === Loader.Ready
        visible: panel.showing
        source: "PanelOutline.qml"
        onLoaded: item.panel = panel
    }

    Item {
        id: bodyClip
        x: panel.bodyX
        y: panel.up ? -panel.openHeight : panel.height
        width: Math.max(panel.width, panel.panelWidth)
        height: panel.openHeight
        clip: true
        visible: panel.showing
        Item {
            id: body
            width: parent.width
            height: panel.contentHeight
            y: panel.up ? parent.height - height : 0
            // Ignores the pointer until it has been measured.
            enabled: panel.contentHeight > 0 && panel.open
            opacity: 0
            states: State {
                name: "open"; when: panel.open
                PropertyChanges { body.opacity: 1 }
            }
            transitions: [
                Transition {
                    to: "open"
                    SequentialAnimation {
                        PauseAnimation { duration: Theme.duration(30) }
                        NumberAnimation { property: "opacity"; duration: Theme.duration(120) }
                    }
                },
                Transition {
                    from: "open"
                    NumberAnimation { property: "opacity"; duration: Theme.duration(80) }
                }
            ]
        }
    }
}
