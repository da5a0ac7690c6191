import QtQuick
import Zefo.Foundation
import Zefo.Admin

// The administration console at /admin: for admins the navigation column beside the open
// section (or the opened user); for everybody else only "Admins only". While the page is on
// screen the console refreshes its section every 15 s and when the window gets focus.
Item {
    id: page
    objectName: "adminPage"
    implicitHeight: AdminConsole.isAdmin ? Math.max(nav.implicitHeight, content.implicitHeight)
                                         : denied.implicitHeight + 2 * Theme.space8
    Accessible.role: Accessible.Pane
    Accessible.name: (I18n.locale, I18n.t("admin.title"))

    readonly property Window window: Window.window
    readonly property bool shown: visible && window !== null && window.visible
                                  && window.visibility !== Window.Minimized
    onShownChanged: AdminConsole.setShown(shown)
    Component.onCompleted: AdminConsole.setShown(shown)
    Component.onDestruction: if (AdminConsole) AdminConsole.setShown(false)

    Connections {
        target: page.window
        function onActiveChanged() {
            if (page.window.active)
                AdminConsole.windowFocused()
        }
    }

    EmptyState {
        id: denied
        objectName: "adminNoAccess"
        visible: !AdminConsole.isAdmin
        y: Theme.space8
        anchors.horizontalCenter: parent.horizontalCenter
        title: (I18n.locale, I18n.t("admin.no_access"))
    }

    AdminNav {
        id: nav
        visible: AdminConsole.isAdmin
        width: page.width >= 760 ? 12 * Theme.rem : 9 * Theme.rem
    }

    Loader {
        id: content
        objectName: "adminContent"
        visible: AdminConsole.isAdmin
        active: AdminConsole.isAdmin
        x: nav.width + Theme.space6
        width: page.width - x
        sourceComponent: AdminConsole.userId !== "" ? userPageView
                       : AdminConsole.section === "users" ? usersView
                       : AdminConsole.section === "requests" ? requestsView
                       : AdminConsole.section === "jobs" ? jobsView
                       : AdminConsole.section === "audit" ? auditView
                       : AdminConsole.section === "access" ? accessView
                       : overviewView
    }

    Component { id: overviewView; OverviewView {} }
    Component { id: usersView; UsersView {} }
    Component { id: userPageView; UserPageView {} }
    Component { id: requestsView; RequestsView {} }
    Component { id: jobsView; JobsView {} }
    Component { id: auditView; AuditView {} }
    Component { id: accessView; AccessView {} }
}
