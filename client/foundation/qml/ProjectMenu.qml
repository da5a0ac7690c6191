import QtQuick
import Zefo.Foundation

// The project menu in the top bar's left slot: settings, search, the console for admins,
// and where self-update exists, the update check with its status.
DropdownMenu {
    id: menu
    objectName: "projectMenu"
    label: I18n.locale, I18n.t("nav.project_menu")
    implicitWidth: 4.5 * Theme.rem
    implicitHeight: Theme.heightTopBar
    Accessible.name: I18n.locale, I18n.t("nav.left.aria")

    trigger: Component {
        Item {
            Icon {
                anchors { left: parent.left; leftMargin: 14; verticalCenter: parent.verticalCenter }
                name: "logo"
                size: 20
                color: Theme.accent
            }
            Chevron {
                anchors { right: parent.right; rightMargin: 14; verticalCenter: parent.verticalCenter }
                open: menu.open
            }
        }
    }

    MenuItem {
        text: I18n.locale, I18n.t("actions.settings")
        icon: "settings"
        lowercase: true
        onTriggered: Navigation.route("/settings")
    }
    MenuItem {
        text: I18n.locale, I18n.t("actions.search")
        icon: "search"
        lowercase: true
        onTriggered: Navigation.route("/search")
    }
    MenuItem {
        objectName: "adminItem"
        visible: ShellAccount.isAdmin
        height: visible ? implicitHeight : 0
        text: I18n.locale, I18n.t("pages.admin.title")
        icon: "terminal"
        lowercase: true
        onTriggered: Navigation.route("/admin")
    }
    MenuSeparator { visible: Updates.available; height: visible ? 9 : 0 }
    // Where the program cannot replace itself, the menu says how it is updated instead.
    PlainText {
        objectName: "updateNote"
        visible: Updates.available && Updates.unavailableNote !== ""
        height: visible ? implicitHeight + 2 * Theme.space2 : 0
        width: parent ? parent.width : implicitWidth
        leftPadding: 12
        rightPadding: 12
        topPadding: Theme.space2
        bottomPadding: Theme.space2
        wrapMode: Text.Wrap
        text: I18n.locale, Updates.unavailableNote === "" ? "" : I18n.t(Updates.unavailableNote)
        color: Theme.textMuted
        font.pixelSize: Theme.fontXs
    }
    MenuItem {
        objectName: "updateItem"
        visible: Updates.available && Updates.unavailableNote === ""
        height: visible ? implicitHeight : 0
        text: I18n.locale, I18n.t("actions.check_updates")
        icon: "repeat"
        lowercase: true
        keepOpen: true
        onTriggered: Updates.checkNow()
        after: Component {
            Item {
                implicitWidth: 16
                implicitHeight: 16
                Spinner {
                    anchors.centerIn: parent
                    visible: Updates.checking
                    size: 14
                    label: I18n.locale, I18n.t("pages.settings.updates.checking")
                }
                Icon {
                    anchors.centerIn: parent
                    visible: !Updates.checking && Updates.mark === UpdateMark.UpToDate
                    name: "check"
                    size: 16
                    color: Theme.accent
                    label: I18n.locale, I18n.t("pages.settings.updates.up_to_date")
                }
                Icon {
                    anchors.centerIn: parent
                    visible: !Updates.checking && Updates.mark === UpdateMark.Error
                    name: "close"
                    size: 16
                    color: Theme.error
                    label: I18n.locale, I18n.t("pages.settings.updates.failed")
                }
            }
        }
    }
}
