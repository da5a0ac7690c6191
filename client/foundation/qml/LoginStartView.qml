pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation

// The start of signing in: wordmark, tagline, the browser sign-in, and behind "other ways"
// the Telegram bot and the e-mail form; the last failure below everything.
Column {
    id: start
    property bool showOther: false
    property bool showEmail: false
    spacing: Theme.space4

    LoginWordmark { anchors.horizontalCenter: parent.horizontalCenter }
    LoginText { text: I18n.locale, I18n.t("auth.tagline") }
    Item { width: 1; height: Theme.space2 }

    // Inside the desktop shell the main way in is the browser hand-off; the Telegram login
    // widget needs a web page and lives on the web site.
    Button {
        objectName: "browserSignIn"
        block: true
        size: "lg"
        variant: "primary"
        icon: "telegram"
        text: I18n.locale, I18n.t("auth.telegram_sign_in")
        enabled: !Session.isLoading
        onClicked: Session.startBrowserLogin()
    }
    LoginText {
        kind: "hint"
        text: Session.telegramStatus === TelegramStatus.Expired ? (I18n.locale, I18n.t("auth.telegram_expired")) : ""
    }
    Button {
        objectName: "otherMethods"
        anchors.horizontalCenter: parent.horizontalCenter
        visible: !start.showOther
        variant: "ghost"
        text: I18n.locale, I18n.t("auth.other_methods")
        onClicked: start.showOther = true
    }
    Button {
        objectName: "botSignIn"
        block: true
        visible: start.showOther
        text: I18n.locale, I18n.t("auth.bot_sign_in")
        enabled: !Session.isLoading
        onClicked: Session.startTelegramLogin()
    }
    Button {
        objectName: "emailSignIn"
        block: true
        visible: start.showOther && !start.showEmail
        text: I18n.locale, I18n.t("auth.email_sign_in")
        onClicked: start.showEmail = true
    }
    LoginEmailForm {
        width: parent.width
        visible: start.showOther && start.showEmail
    }
    LoginText { kind: "error"; text: Session.error }
}
