pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation

// Drag region with the three window buttons. A press anywhere on the bar moves the window;
// a double click toggles maximise.
Item {
    id: bar
    implicitHeight: 48

    Connections {
        target: bar.Window.window
        function onWidthChanged() { WindowControls.refresh() }
        function onHeightChanged() { WindowControls.refresh() }
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton
        onPressed: WindowControls.startDrag()
        onDoubleClicked: WindowControls.toggleMaximize()
    }

    Row {
        anchors { right: parent.right; top: parent.top; rightMargin: 8; topMargin: 8 }
        spacing: 4

        WindowButton {
            objectName: "maximizeButton"
            glyph: WindowControls.maximized ? "restore" : "maximize"
            label: I18n.locale, I18n.t(WindowControls.maximized ? "window.restore" : "window.maximize")
            onActivated: WindowControls.toggleMaximize()
        }
        WindowButton {
            objectName: "minimizeButton"
            glyph: "minimize"
            label: I18n.locale, I18n.t("window.minimize")
            onActivated: WindowControls.minimize()
        }
        WindowButton {
            objectName: "closeButton"
            glyph: "close"
            label: I18n.locale, I18n.t("window.close")
            danger: true
            onActivated: WindowControls.close()
        }
    }
}
