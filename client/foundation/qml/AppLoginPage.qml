pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation

// The web half of the browser sign-in (/app-login?challenge=…): the signed-in user confirms,
// the service gives a one-time code for the desktop's challenge and the zefo://auth link
// takes it back to the program.
Item {
    id: page
    readonly property string challenge: Navigation.queryValue("challenge")
    readonly property bool validChallenge: AppLogin.isValidChallenge(challenge)
    readonly property string mode: !validChallenge ? "invalid"
                                 : AppLogin.step === HandOffStep.Done ? "done"
                                 : AppLogin.step === HandOffStep.Failed ? "failed"
                                 : AppLogin.step === HandOffStep.Sending || (Session.signedIn && !Session.hasUser) ? "busy"
                                 : Session.signedIn ? "confirm"
                                 : Session.telegramStatus === TelegramStatus.Starting
                                   || Session.telegramStatus === TelegramStatus.Waiting ? "telegram"
                                 : "signIn"
    implicitWidth: 22 * Theme.rem
    implicitHeight: column.implicitHeight
    width: implicitWidth
    height: implicitHeight

    Component.onCompleted: {
        AppLogin.reset()
        Session.fetchTelegramConfig()
    }

    Column {
        id: column
        width: parent.width
        spacing: Theme.space4

        LoginWordmark {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: page.mode === "invalid" || page.mode === "failed" || page.mode === "signIn"
        }
        Icon {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: page.mode === "done"
            name: "check"
            size: 48
            color: Theme.accent
        }
        BusyDots {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: page.mode === "busy"
            label: I18n.locale, I18n.t("auth.app_login.sending")
        }
        LoginAccount {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: page.mode === "confirm"
        }
        LoginText {
            kind: "title"
            text: I18n.locale, page.mode === "invalid" ? I18n.t("auth.app_login.invalid_title")
                             : page.mode === "done" ? I18n.t("auth.app_login.done")
                             : page.mode === "failed" ? I18n.t("auth.app_login.failed_title")
                             : page.mode === "confirm" || page.mode === "signIn" ? I18n.t("auth.app_login.title")
                             : ""
        }
        LoginText {
            text: I18n.locale, page.mode === "invalid" ? I18n.t("auth.app_login.invalid")
                             : page.mode === "done" ? I18n.t("auth.app_login.done_text")
                             : page.mode === "failed" ? I18n.t("auth.app_login.failed")
                             : page.mode === "signIn" ? I18n.t("auth.app_login.hint")
                             : ""
        }
        Button {
            block: true
            variant: "primary"
            visible: page.mode === "done"
            text: I18n.locale, I18n.t("auth.app_login.open_app")
            onClicked: AppLogin.openLink()
        }
        Button {
            block: true
            variant: "primary"
            visible: page.mode === "confirm"
            text: I18n.locale, I18n.t("auth.app_login.continue_as", {name: Session.userName})
            onClicked: AppLogin.handOff(page.challenge)
        }
        Button {
            block: true
            variant: "ghost"
            visible: page.mode === "confirm"
            text: I18n.locale, I18n.t("auth.app_login.other_account")
            onClicked: Session.logout()
        }
        // Without a web page for the Telegram widget, this page signs in through the bot;
        // the hand-off then starts by itself.
        Button {
            block: true
            variant: "primary"
            icon: "telegram"
            visible: page.mode === "signIn"
            enabled: !Session.isLoading
            text: I18n.locale, I18n.t("auth.bot_sign_in")
            onClicked: {
                AppLogin.markSignIn(page.challenge)
                Session.startTelegramLogin()
            }
        }
        LoginWaiting {
            width: parent.width
            visible: page.mode === "telegram"
            title: I18n.locale, I18n.t("auth.telegram_waiting_title")
            openLabel: I18n.locale, I18n.t("auth.telegram_open")
            canOpen: Session.telegramBotUrl !== ""
            onOpenRequested: Session.openExternal(Session.telegramBotUrl)
            onCancelRequested: Session.cancelTelegramLogin()
        }
        LoginText {
            kind: "error"
            text: page.mode === "signIn" ? Session.error : ""
        }
    }
}
