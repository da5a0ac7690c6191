pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation

// Text as the views show it: never read as markup (titles and names come from the service),
// in the theme's font, size and colour unless set, and read out as static text with its own
// words. Text that its control or row already names sets `Accessible.ignored`.
Text {
    textFormat: Text.PlainText
    color: Theme.text
    font.family: Theme.fontFamily
    font.pixelSize: Theme.fontMd
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
