import QtQuick

// 10,000 two-line rows of plain text, the size of the program's track rows.
Window {
    width: 1200
    height: 800
    visible: true
    color: "#0c0c12"
    ListView {
        objectName: "list"
        anchors.fill: parent
        model: 10000
        spacing: 2
        delegate: Item {
            required property int index
            width: ListView.view.width
            height: 56
            Column {
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                Text { text: "Track " + (index + 1); color: "white"; font.pixelSize: 15 }
                Text { text: "Artist " + (index % 17 + 1); color: "#9a9aa8"; font.pixelSize: 13 }
            }
        }
    }
}
