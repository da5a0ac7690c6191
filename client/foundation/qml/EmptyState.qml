pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation

// A centred message for empty lists and errors: a 28 px icon, a title, a text and an optional
// action (any item given as `action`).
Column {
    id: state
    property string icon: ""
    property string title: ""
    property string text: ""
    property Component action: null

    spacing: 8
    width: parent ? Math.min(parent.width, 28 * Theme.rem) : 28 * Theme.rem

    Icon {
        anchors.horizontalCenter: parent.horizontalCenter
        visible: state.icon !== ""
        name: state.icon
        size: 28
        color: Theme.textMuted
    }
    PlainText {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        visible: text !== ""
        text: state.title
        wrapMode: Text.Wrap
        color: Theme.text
        font { pixelSize: Theme.fontLg; weight: Theme.semibold }
        Accessible.role: Accessible.Heading
    }
    PlainText {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        visible: text !== ""
        text: state.text
        wrapMode: Text.Wrap
        color: Theme.textMuted
        font.pixelSize: Theme.fontSm
    }
    Item { width: 1; height: 4; visible: state.action !== null }
    Loader {
        anchors.horizontalCenter: parent.horizontalCenter
        active: state.action !== null
        sourceComponent: state.action
    }
}
