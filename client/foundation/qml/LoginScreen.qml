import QtQuick
import Zefo.Foundation

// The sign-in screen (also the page /login): the start view, or the wait for Telegram or the
// browser, or only busy dots while the browser's code is redeemed.
Item {
    id: screen
    implicitWidth: 22 * Theme.rem
    implicitHeight: view.implicitHeight
    width: implicitWidth
    height: implicitHeight

    readonly property string mode: Session.browserLoginStatus === BrowserLoginStatus.Completing ? "completing"
                                 : Session.browserLoginStatus === BrowserLoginStatus.Waiting ? "browser"
                                 : Session.telegramStatus === TelegramStatus.Starting
                                   || Session.telegramStatus === TelegramStatus.Waiting ? "telegram"
                                 : "start"

    function leaveWhenSignedIn() {
        if (Session.signedIn && Navigation.path === "/login")
            Navigation.route("/profile", true)
    }
    Component.onCompleted: {
        leaveWhenSignedIn()
        Session.fetchTelegramConfig()
    }
    Connections {
        target: Session
        function onSignedInChanged() { screen.leaveWhenSignedIn() }
    }

    // One of four views; only the visible one takes space.
    Column {
        id: view
        width: parent.width

        Item {
            width: parent.width
            visible: screen.mode === "completing"
            implicitHeight: dots.implicitHeight + 2 * Theme.space7
            height: visible ? implicitHeight : 0
            BusyDots {
                id: dots
                anchors.centerIn: parent
                label: I18n.locale, I18n.t("auth.browser_completing")
            }
        }
        LoginWaiting {
            width: parent.width
            visible: screen.mode === "browser"
            title: I18n.locale, I18n.t("auth.browser_waiting_title")
            text: I18n.locale, I18n.t("auth.browser_waiting")
            openLabel: I18n.locale, I18n.t("auth.browser_open_again")
            canOpen: Session.browserLoginUrl !== ""
            onOpenRequested: Session.openExternal(Session.browserLoginUrl)
            onCancelRequested: Session.cancelBrowserLogin()
        }
        LoginWaiting {
            width: parent.width
            visible: screen.mode === "telegram"
            title: I18n.locale, I18n.t("auth.telegram_waiting_title")
            text: Session.telegramStatus !== TelegramStatus.Waiting ? ""
                  : (I18n.locale, I18n.t("auth.telegram_waiting",
                                         {bot: Session.botUsername !== "" ? "@" + Session.botUsername : ""}))
            openLabel: I18n.locale, I18n.t("auth.telegram_open")
            canOpen: Session.telegramBotUrl !== ""
            onOpenRequested: Session.openExternal(Session.telegramBotUrl)
            onCancelRequested: Session.cancelTelegramLogin()
        }
        LoginStartView {
            width: parent.width
            visible: screen.mode === "start"
        }
    }
}
