import QtQuick
import Zefo.Foundation

// Part of the window's title area: a press moves the window, a double click toggles
// maximise. Only with window chrome.
MouseArea {
    enabled: Platform.windowChrome
    acceptedButtons: Qt.LeftButton
    onPressed: WindowControls.startDrag()
    onDoubleClicked: WindowControls.toggleMaximize()
}
