import QtQuick

Window {
    width: 1100
    height: 700
    visible: true
    color: "#0c0c12"
    Text { anchors.centerIn: parent; text: "ZEFO"; color: "white"; font.pixelSize: 32 }
}
