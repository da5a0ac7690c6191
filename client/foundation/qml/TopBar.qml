import QtQuick
import Zefo.Foundation

// The main layout's top bar: the project menu on the left; on /login only the window
// controls on the right; otherwise the centre navigation (wide layout) and the right
// navigation.
Item {
    id: bar
    property bool narrow: false
    implicitHeight: Theme.heightTopBar

    ProjectMenu {
        anchors { left: parent.left; top: parent.top }
    }
    Loader {
        anchors.centerIn: parent
        active: !bar.narrow && Navigation.path !== "/login"
        sourceComponent: CenterNav {}
    }
    Loader {
        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
        sourceComponent: Navigation.path === "/login" ? controlsOnly : rightNav
    }
    Component { id: controlsOnly; WindowControlsPill {} }
    Component { id: rightNav; RightNav {} }
}
