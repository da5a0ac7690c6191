import QtQuick
import Zefo.Foundation

// A small label in a tone: "neutral", "accent", "warning", "danger" or "highlight".
Rectangle {
    id: badge
    property string text: ""
    property string tone: "neutral"
    readonly property color toneColor: tone === "accent" ? Theme.accent
                                     : tone === "warning" ? "#e0a43a"
                                     : tone === "danger" ? Theme.error
                                     : tone === "highlight" ? "#6f9cff"
                                     : Theme.textMuted

    implicitWidth: label.implicitWidth + 14
    implicitHeight: label.implicitHeight + 4
    radius: height / 2
    color: Theme.tint(toneColor, 0.16)
    border { width: 1; color: Theme.tint(toneColor, 0.35) }

    PlainText {
        id: label
        anchors.centerIn: parent
        text: badge.text
        color: badge.toneColor
        font { pixelSize: Theme.fontXs; weight: Theme.semibold }
    }
}
