import QtQuick
import Zefo.Foundation

// Who is signed in (e-mail, else "Telegram" for a Telegram account) and the sign-out button.
Column {
    id: tab
    objectName: "settingsAccount"
    spacing: Theme.space6

    SettingsGroup {
        SettingsRow {
            id: accountRow
            objectName: "accountRow"
            name: Session.userName
            nameLoading: !Session.hasUser
            description: Session.userEmail !== "" ? Session.userEmail
                       : Session.hasTelegram ? "Telegram" : ""
            Button {
                objectName: "logoutButton"
                variant: "secondary"
                text: (I18n.locale, I18n.t("auth.logout"))
                onClicked: Session.logout()
            }
        }
    }
}
