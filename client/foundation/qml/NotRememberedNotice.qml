pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation

// Says, until dismissed, that this sign-in lasts for this run only: the system keyring did
// not take the token (a cancelled prompt, no keyring at all), so the next start asks again.
Rectangle {
    id: notice
    objectName: "notRememberedNotice"
    // The widest the notice may grow; its text wraps beyond that.
    property real maximumWidth: 40 * Theme.rem
    visible: Session.signInNotRemembered
    implicitWidth: row.implicitWidth + 2 * Theme.space4
    implicitHeight: Math.max(message.implicitHeight, close.implicitHeight) + 2 * Theme.space2
    radius: Theme.space3
    color: Theme.surfaceRaised
    border.color: Theme.border
    Accessible.role: Accessible.AlertMessage
    Accessible.name: message.text

    Row {
        id: row
        anchors { verticalCenter: parent.verticalCenter; left: parent.left; leftMargin: Theme.space4 }
        spacing: Theme.space3
        PlainText {
            id: message
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, notice.maximumWidth - close.width - 2 * Theme.space4 - row.spacing)
            text: (I18n.locale, I18n.t("auth.not_remembered"))
            color: Theme.textMuted
            font.pixelSize: Theme.fontSm
            wrapMode: Text.Wrap
            Accessible.ignored: true
        }
        IconButton {
            id: close
            anchors.verticalCenter: parent.verticalCenter
            icon: "close"
            size: "sm"
            label: (I18n.locale, I18n.t("actions.close"))
            onClicked: Session.dismissNotRemembered()
        }
    }
}
