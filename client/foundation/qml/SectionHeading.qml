pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation

// A second-level title row with an optional action at its right.
Item {
    id: heading
    property string text: ""
    property Component action: null

    implicitHeight: Math.max(title.implicitHeight, actionLoader.implicitHeight)
    width: parent ? parent.width : implicitWidth

    PlainText {
        id: title
        anchors { left: parent.left; verticalCenter: parent.verticalCenter; right: actionLoader.left; rightMargin: 12 }
        text: heading.text
        elide: Text.ElideRight
        color: Theme.text
        font { pixelSize: Theme.fontXl; weight: Theme.strong }
        Accessible.role: Accessible.Heading
    }
    Loader {
        id: actionLoader
        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
        active: heading.action !== null
        sourceComponent: heading.action
    }
}
