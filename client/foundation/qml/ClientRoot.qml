import QtQuick
import Zefo.Foundation

// The client inside the main window: the screen the session calls for (hand-off page,
// sign-in, gate inside the window frame, or the main layout), the window title and the
// tooltip layer above everything.
Item {
    id: root

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    Binding {
        target: root.Window.window
        property: "title"
        value: WindowTitle.title
        when: root.Window.window !== null
    }
    Connections {
        target: root.Window.window
        function onActiveChanged() {
            if (root.Window.window.active)
                Updates.windowFocused()
        }
    }

    Loader {
        id: mainLayout
        objectName: "mainLayout"
        anchors.fill: parent
        active: ShellScreens.screen === ShellScreen.Main
        sourceComponent: MainLayout {}
    }
    Loader {
        id: framed
        objectName: "framedScreen"
        anchors.fill: parent
        active: ShellScreens.screen !== ShellScreen.Main
        sourceComponent: WindowFrame {
            view: ShellScreens.screenView(ShellScreens.screen)
        }
    }

    TooltipLayer {}
}
