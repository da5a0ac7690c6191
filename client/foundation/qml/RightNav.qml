pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation

// The right navigation: site, Telegram, profile and the window controls.
Row {
    id: nav
    spacing: Theme.space2
    Accessible.role: Accessible.Grouping
    Accessible.name: I18n.locale, I18n.t("nav.right.aria")

    NavButton {
        objectName: "siteButton"
        icon: "logo"
        label: I18n.locale, I18n.t("actions.site")
        onClicked: ExternalLinks.openSite()
    }
    NavButton {
        objectName: "telegramButton"
        icon: "telegram"
        label: I18n.locale, I18n.t("actions.telegram")
        onClicked: ExternalLinks.openTelegram()
    }
    NavButton {
        objectName: "profileButton"
        label: I18n.locale, I18n.t("actions.profile")
        active: Navigation.path === "/profile" || Navigation.path === "/login"
        onClicked: Navigation.route(ShellAccount.profileAddress)
        Avatar {
            anchors.centerIn: parent
            size: 28
            url: ShellAccount.hasToken ? ShellAccount.avatarUrl : ""
            name: ShellAccount.hasToken ? ShellAccount.name : ""
            masked: true // over the button's own colour, which changes under the pointer
        }
    }
    WindowControlsPill {
        anchors.verticalCenter: parent.verticalCenter
    }
}
