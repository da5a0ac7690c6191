import QtQuick
import Zefo.Foundation
import Zefo.Playback

// A time of the current track as minutes and seconds.
PlainText {
    property real seconds: 0
    text: TimeFormat.formatTime(seconds)
    color: Theme.textMuted
    font.pixelSize: Theme.fontXs
    Accessible.ignored: true
}
