pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation

// The product wordmark: the mark and the name, announced once as the image "ZEFO".
Row {
    spacing: Theme.space3
    Accessible.role: Accessible.Graphic
    Accessible.name: "ZEFO"

    Icon {
        name: "logo"
        size: 40
        color: Theme.accent
        anchors.verticalCenter: parent.verticalCenter
        Accessible.ignored: true
    }
    PlainText {
        text: "ZEFO"
        color: Theme.text
        font { pixelSize: 2 * Theme.rem; weight: Theme.heavy; letterSpacing: 3 }
        anchors.verticalCenter: parent.verticalCenter
        Accessible.ignored: true
    }
}
