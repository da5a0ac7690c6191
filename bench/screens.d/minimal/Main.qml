import QtQuick

// The rows of a screen as plain two-line text, the size of the program's track rows.
Window {
    property var rows: []
    width: 1280
    height: 800
    visible: true
    color: "#0c0c12"
    ListView {
        objectName: "list"
        anchors.fill: parent
        model: rows
        spacing: 2
        delegate: Item {
            required property var modelData
            width: ListView.view.width
            height: 56
            Column {
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                Text { text: modelData.title; color: "white"; font.pixelSize: 15 }
                Text { text: modelData.artist; color: "#9a9aa8"; font.pixelSize: 13 }
            }
        }
    }
}
