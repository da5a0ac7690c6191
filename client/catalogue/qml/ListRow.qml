pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation

// A compact row: a 2.5 rem cover (round when asked, none without `hasCover`), title and
// optional subtitle on one line each, optional trailing text. With a link the row is a button
// routing there; else inert.
Pressable {
    id: row
    property string title: ""
    property string subtitle: ""
    property string coverUrl: ""
    property bool round: false
    property bool hasCover: true
    property string trailing: ""
    property string link: ""

    enabled: link !== ""
    label: title
    implicitHeight: 3.25 * Theme.rem
    Accessible.role: link !== "" ? Accessible.Button : Accessible.ListItem
    onActivated: Navigation.route(link)

    readonly property color background: enabled && hovered ? Qt.tint(Theme.background, Theme.hover) : Theme.background
    Rectangle { anchors.fill: parent; radius: 10; color: row.background }
    FocusRing { target: row; shown: row.activeFocus }

    CoverImage {
        id: cover
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        width: row.hasCover ? 2.5 * Theme.rem : 0
        height: 2.5 * Theme.rem
        visible: row.hasCover
        round: row.round
        url: row.coverUrl
    }
    Column {
        anchors { left: cover.right; leftMargin: row.hasCover ? 12 : 4; right: trailingText.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
        spacing: 2
        PlainText {
            width: parent.width
            text: row.title
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Theme.text
            font { pixelSize: Theme.fontMd; weight: Theme.medium }
            Accessible.ignored: true
        }
        PlainText {
            width: parent.width
            visible: row.subtitle !== ""
            text: row.subtitle
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Theme.textMuted
            font.pixelSize: Theme.fontSm
            Accessible.ignored: true
        }
    }
    PlainText {
        id: trailingText
        anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
        text: row.trailing
        color: Theme.textMuted
        font.pixelSize: Theme.fontSm
        Accessible.ignored: true
    }
}
