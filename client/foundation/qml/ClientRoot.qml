pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation

// The client inside the main window: its own title bar (drag region and window buttons)
// above the screens.
Item {
    id: root

    Rectangle {
        anchors.fill: parent
        color: "#0c0c12"
    }

    TitleBar {
        id: titleBar
        anchors { left: parent.left; right: parent.right; top: parent.top }
    }

    Column {
        anchors.centerIn: parent
        spacing: 16
        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            source: "qrc:/qt/qml/Zefo/Host/icons/zefo-128.png"
            sourceSize: Qt.size(96, 96)
            Accessible.ignored: true
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "ZEFO"
            color: "#f4f4f8"
            font { pixelSize: 32; weight: Font.Bold; letterSpacing: 4 }
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
