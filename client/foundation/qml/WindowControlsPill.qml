pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation

// The window controls: a pill of three circular buttons (maximise/restore, minimise, close)
// calling the host's window commands. The maximised state is read when the pill appears and
// after each click of the first button.
Rectangle {
    id: pill
    implicitWidth: buttons.implicitWidth + 24
    implicitHeight: 2 * Theme.rem
    radius: height / 2
    color: Theme.glass
    border.width: 1
    border.color: Theme.border
    visible: Platform.windowChrome

    Component.onCompleted: WindowControls.refresh()

    HoverHandler { id: hover }

    Row {
        id: buttons
        anchors.centerIn: parent
        spacing: 8
        WindowButton {
            objectName: "maximizeButton"
            glyph: WindowControls.maximized ? "restore" : "maximize"
            label: I18n.locale, I18n.t(WindowControls.maximized ? "window.restore" : "window.maximize")
            color: "#28c840"
            hoverColor: "#22ab37"
            showGlyph: hover.hovered
            onActivated: WindowControls.toggleMaximize()
        }
        WindowButton {
            objectName: "minimizeButton"
            glyph: "minimize"
            label: I18n.locale, I18n.t("window.minimize")
            color: "#febc2e"
            hoverColor: "#e1a326"
            showGlyph: hover.hovered
            onActivated: WindowControls.minimize()
        }
        WindowButton {
            objectName: "closeButton"
            glyph: "close"
            label: I18n.locale, I18n.t("window.close")
            color: "#ff5f57"
            hoverColor: "#e24640"
            showGlyph: hover.hovered
            onActivated: WindowControls.close()
        }
    }
}
