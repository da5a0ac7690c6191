pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation

// Waiting for the other side (Telegram or the browser): busy dots, a title, a text, a button
// that opens the other side again and a cancel button.
Column {
    id: waiting
    property string title: ""
    property string text: ""
    property string openLabel: ""
    property bool canOpen: false
    signal openRequested()
    signal cancelRequested()

    spacing: Theme.space4

    BusyDots {
        anchors.horizontalCenter: parent.horizontalCenter
        label: waiting.title
    }
    LoginText { kind: "title"; text: waiting.title }
    LoginText { text: waiting.text }
    Button {
        block: true
        variant: "primary"
        text: waiting.openLabel
        enabled: waiting.canOpen
        onClicked: waiting.openRequested()
    }
    Button {
        block: true
        variant: "ghost"
        text: I18n.locale, I18n.t("auth.telegram_cancel")
        onClicked: waiting.cancelRequested()
    }
}
