pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation

// The frame of the whole-window screens outside the main layout (hand-off page, sign-in,
// gate): a vertically scrolling area with the title bar, and the screen centred both ways.
// Until a screen's view is registered, busy dots stand in for it.
Flickable {
    id: frame
    property url view
    contentHeight: Math.max(height, titleBar.height + screenLoader.implicitHeight + 2 * Theme.gutter)
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    TitleBar {
        id: titleBar
        width: frame.width
    }
    Loader {
        id: screenLoader
        readonly property bool registered: frame.view.toString() !== ""
        source: registered ? frame.view : ""
        x: Math.round((frame.width - width) / 2)
        y: Math.max(titleBar.height, Math.round((frame.contentHeight - height) / 2))
        BusyDots {
            visible: !screenLoader.registered
            anchors.centerIn: parent
        }
    }
}
