import QtQuick
import Zefo.Foundation
import Zefo.Playback

// A time of the current track as minutes and seconds.
Text {
    textFormat: Text.PlainText
    property real seconds: 0
    text: TimeFormat.formatTime(seconds)
    color: Theme.textMuted
    font { family: Theme.fontFamily; pixelSize: Theme.fontXs }
    Accessible.ignored: true
}
