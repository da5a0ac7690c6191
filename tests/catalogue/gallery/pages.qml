import QtQuick
import Zefo.Foundation

// The page of the current route as the main layout holds it, for screenshots and view tests.
Window {
    width: 1000
    height: 1300
    visible: true
    color: Theme.background

    Flickable {
        id: scroller
        objectName: "scroller"
        anchors.fill: parent
        contentHeight: host.implicitHeight + 2 * Theme.space7
        PageHost {
            id: host
            objectName: "pageHost"
            x: Theme.space7
            y: Theme.space7
            width: parent.width - 2 * Theme.space7
        }
    }
    KeepFocusInView { flickable: scroller }
}
