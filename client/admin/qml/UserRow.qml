import QtQuick
import Zefo.Foundation
import Zefo.Admin

// One user in a list: avatar, name, badges, "you" on the admin's own row, and a meta line
// (e-mail or "Telegram", "joined {date}"). The main part opens the user; without actions it
// shows the relative time of the last activity at the right, with actions (the row's
// content) those sit at the right instead.
Item {
    id: row
    required property string userId
    required property string username
    required property string email
    required property bool hasTelegram
    required property string avatarUrl
    required property string role
    required property string status
    required property var createdAt
    required property var lastActiveAt
    required property bool isSelf
    default property alias actions: actionRow.data
    readonly property bool hasActions: actionRow.children.length > 0
    signal open()

    readonly property string meta: (I18n.locale, [
        email !== "" ? email : hasTelegram ? I18n.t("admin.users.telegram") : "",
        createdAt > 0 ? I18n.t("admin.users.registered", {date: AdminFormat.date(createdAt)}) : ""
    ].filter(part => part !== "").join(" · "))

    width: parent ? parent.width : implicitWidth
    implicitHeight: 3.5 * Theme.rem

    Pressable {
        id: main
        objectName: "userRowMain"
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom
                  right: row.hasActions ? actionRow.left : parent.right
                  rightMargin: row.hasActions ? Theme.space3 : 0 }
        label: row.username + (row.isSelf ? " (" + (I18n.locale, I18n.t("admin.users.you")) + ")" : "")
        Accessible.description: row.meta
        onActivated: row.open()

        Rectangle {
            id: face
            anchors.fill: parent
            radius: 10
            color: main.hovered ? Theme.hover : "transparent"
        }
        FocusRing { target: face; shown: main.activeFocus }

        Avatar {
            id: avatar
            x: Theme.space2
            anchors.verticalCenter: parent.verticalCenter
            size: 2.25 * Theme.rem
            url: row.avatarUrl
            name: row.username
        }
        Column {
            anchors { left: avatar.right; leftMargin: Theme.space3; right: when.visible ? when.left : parent.right
                      rightMargin: Theme.space3; verticalCenter: parent.verticalCenter }
            spacing: 2
            Row {
                spacing: Theme.space2
                width: parent.width
                PlainText {
                    text: row.username
                    width: Math.min(implicitWidth, parent.width - badges.width - you.width - 2 * Theme.space2)
                    elide: Text.ElideRight
                    color: Theme.text
                    font { pixelSize: Theme.fontMd; weight: Theme.medium }
                    Accessible.ignored: true
                }
                UserBadges {
                    id: badges
                    anchors.verticalCenter: parent.verticalCenter
                    role: row.role
                    status: row.status
                }
                PlainText {
                    id: you
                    visible: row.isSelf
                    anchors.verticalCenter: parent.verticalCenter
                    text: (I18n.locale, I18n.t("admin.users.you"))
                    color: Theme.accent
                    font { pixelSize: Theme.fontXs; weight: Theme.semibold }
                    Accessible.ignored: true
                }
            }
            PlainText {
                width: parent.width
                visible: text !== ""
                text: row.meta
                elide: Text.ElideRight
                color: Theme.textMuted
                font.pixelSize: Theme.fontSm
                Accessible.ignored: true
            }
        }
        PlainText {
            id: when
            anchors { right: parent.right; rightMargin: Theme.space2; verticalCenter: parent.verticalCenter }
            visible: !row.hasActions
            text: (I18n.locale, row.lastActiveAt > 0 ? AdminFormat.relative(row.lastActiveAt)
                                                     : I18n.t("admin.users.never_active"))
            color: Theme.textFaint
            font.pixelSize: Theme.fontSm
        }
    }
    Row {
        id: actionRow
        anchors { right: parent.right; rightMargin: Theme.space2; verticalCenter: parent.verticalCenter }
        spacing: Theme.space2
    }
}
