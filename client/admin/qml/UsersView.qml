pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation
import Zefo.Catalogue
import Zefo.Admin

// The user directory: search, role and status filters, the rows and the pager.
Column {
    id: view
    objectName: "adminUsers"
    readonly property UsersSection section: AdminConsole.users

    spacing: Theme.space4

    SectionHeading {
        width: view.width
        text: (I18n.locale, I18n.t("admin.nav.users"))
    }
    Item {
        width: view.width
        implicitHeight: Math.max(search.implicitHeight, roleSelect.implicitHeight)
        z: 1
        SearchField {
            id: search
            objectName: "userSearch"
            anchors { left: parent.left; right: roleSelect.left; rightMargin: Theme.space3 }
            placeholder: (I18n.locale, I18n.t("admin.users.search"))
            clearable: true
            text: view.section.searchText
            onEdited: text => view.section.searchText = text
            onCleared: view.section.searchText = ""
        }
        Select {
            id: roleSelect
            objectName: "roleSelect"
            anchors.right: parent.right
            label: (I18n.locale, I18n.t("admin.users.role_all"))
            values: ["all", "admin", "user"]
            labels: (I18n.locale, [I18n.t("admin.users.role_all"), I18n.t("admin.users.role_admin"),
                                   I18n.t("admin.users.role_user")])
            value: view.section.role
            onChosen: value => view.section.role = value
        }
    }
    ChoiceChips {
        objectName: "statusChips"
        width: view.width
        Accessible.name: (I18n.locale, I18n.t("admin.users.status_all"))
        items: (I18n.locale, [
            {value: "all", label: I18n.t("admin.users.status_all")},
            {value: "active", label: I18n.t("admin.status.active")},
            {value: "pending", label: I18n.t("admin.status.pending")},
            {value: "banned", label: I18n.t("admin.status.banned")}
        ])
        value: view.section.status
        onChanged: value => view.section.status = value
    }
    LoadFailed {
        visible: view.section.error !== ""
        message: view.section.error
        onRetry: view.section.reload()
    }
    SkeletonTrackRows {
        visible: !view.section.hasData && view.section.error === ""
        width: view.width
        count: 6
    }
    EmptyState {
        objectName: "usersEmpty"
        anchors.horizontalCenter: parent.horizontalCenter
        visible: view.section.hasData && view.section.rows.count === 0
        title: (I18n.locale, view.section.appliedSearch !== "" ? I18n.t("admin.users.not_found")
                                                               : I18n.t("admin.users.empty"))
    }
    Column {
        width: view.width
        visible: view.section.hasData
        Repeater {
            model: view.section.rows
            UserRow {
                required property string rowId
                userId: rowId
                onOpen: view.section.openUser(rowId)
            }
        }
    }
    Pager {
        objectName: "usersPager"
        range: view.section.pager
        onStep: delta => view.section.page = view.section.page + delta
    }
}
