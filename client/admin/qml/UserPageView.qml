pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation
import Zefo.Admin

// One user: head, role and access, activity, most played, devices and deletion.
Column {
    id: view
    objectName: "adminUserPage"
    readonly property UserPageSection section: AdminConsole.userPage
    readonly property adminUser user: section.user
    readonly property userControls controls: section.controls

    spacing: Theme.space5

    Button {
        objectName: "userBack"
        size: "sm"
        variant: "ghost"
        text: "← " + (I18n.locale, I18n.t("admin.detail.back"))
        onClicked: view.section.back()
    }
    LoadFailed {
        visible: !view.section.hasData && view.section.error !== ""
        message: view.section.error
        onRetry: view.section.reload()
    }
    SkeletonTrackRows {
        visible: !view.section.hasData && view.section.error === ""
        width: view.width
        count: 6
    }
    Column {
        id: content
        width: view.width
        spacing: Theme.space5
        visible: view.section.hasData

        Row {
            spacing: Theme.space4
            width: parent.width
            Avatar {
                size: 4.5 * Theme.rem
                url: view.user.avatarUrl
                name: view.user.username
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 4.5 * Theme.rem - Theme.space4
                spacing: Theme.space1
                Row {
                    spacing: Theme.space2
                    PlainText {
                        objectName: "userName"
                        text: view.user.username
                        color: Theme.text
                        font { pixelSize: Theme.fontXl; weight: Theme.strong }
                        Accessible.role: Accessible.Heading
                    }
                    UserBadges {
                        anchors.verticalCenter: parent.verticalCenter
                        role: view.user.role
                        status: view.user.status
                    }
                }
                PlainText {
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: (I18n.locale, [
                        view.user.email !== "" ? view.user.email : view.user.hasTelegram ? I18n.t("admin.users.telegram") : "",
                        view.user.createdAt > 0 ? I18n.t("admin.users.registered", {date: AdminFormat.date(view.user.createdAt)}) : "",
                        "ID " + view.user.id
                    ].filter(part => part !== "").join(" · "))
                    color: Theme.textMuted
                    font.pixelSize: Theme.fontSm
                }
            }
        }
        PlainText {
            objectName: "actionError"
            width: parent.width
            visible: view.section.actionError !== ""
            text: view.section.actionError
            wrapMode: Text.Wrap
            color: Theme.error
        }
        SettingsGroup {
            objectName: "accessCard"
            width: parent.width
            title: (I18n.locale, I18n.t("admin.detail.access"))
            SettingsRow {
                objectName: "roleLine"
                name: (I18n.locale, view.user.role === "admin" ? I18n.t("admin.detail.role_admin")
                                                               : I18n.t("admin.detail.role_user"))
                description: view.controls.isSelf ? (I18n.locale, I18n.t("admin.detail.self")) : ""
                Button {
                    objectName: "roleButton"
                    visible: view.controls.roleAction !== ""
                    size: "sm"
                    enabled: !view.section.busy
                    text: (I18n.locale, view.controls.roleAction === "remove_admin"
                                        ? I18n.t("admin.detail.remove_admin") : I18n.t("admin.detail.make_admin"))
                    onClicked: view.section.changeRole(view.controls.roleAction === "remove_admin" ? "user" : "admin")
                }
            }
            SettingsRow {
                objectName: "statusLine"
                name: (I18n.locale, view.user.status === "pending" ? I18n.t("admin.status.pending")
                                    : view.user.status === "banned" ? I18n.t("admin.status.banned")
                                    : I18n.t("admin.status.active"))
                Row {
                    visible: view.controls.statusAction !== ""
                    spacing: Theme.space2
                    Button {
                        objectName: "approveButton"
                        visible: view.controls.statusAction === "decide"
                        size: "sm"
                        variant: "primary"
                        enabled: !view.section.busy
                        text: (I18n.locale, I18n.t("admin.detail.approve"))
                        onClicked: view.section.changeStatus("active")
                    }
                    ConfirmButton {
                        objectName: "rejectButton"
                        visible: view.controls.statusAction === "decide"
                        restingVariant: "ghost"
                        enabled: !view.section.busy
                        label: (I18n.locale, I18n.t("admin.detail.reject"))
                        onConfirmed: view.section.changeStatus("banned")
                    }
                    ConfirmButton {
                        objectName: "banButton"
                        visible: view.controls.statusAction === "ban"
                        enabled: !view.section.busy && view.controls.banEnabled
                        label: (I18n.locale, I18n.t("admin.detail.ban"))
                        onConfirmed: view.section.changeStatus("banned")
                    }
                    Button {
                        objectName: "unbanButton"
                        visible: view.controls.statusAction === "unban"
                        size: "sm"
                        enabled: !view.section.busy
                        text: (I18n.locale, I18n.t("admin.detail.unban"))
                        onClicked: view.section.changeStatus("active")
                    }
                }
            }
        }
        AdminCard {
            width: parent.width
            title: (I18n.locale, I18n.t("admin.detail.activity"))
            Grid {
                id: figures
                width: parent.width
                columns: width >= 600 ? 5 : 2
                spacing: Theme.space3
                Repeater {
                    model: (I18n.locale, [
                        {label: I18n.t("admin.detail.listens_total"), value: AdminFormat.number(view.section.listensTotal)},
                        {label: I18n.t("admin.detail.listens_week"), value: AdminFormat.number(view.section.listensWeek)},
                        {label: I18n.t("admin.detail.likes"), value: AdminFormat.number(view.section.likes)},
                        {label: I18n.t("admin.detail.playlists"), value: AdminFormat.number(view.section.playlists)},
                        {label: I18n.t("admin.detail.last_listen"), value: AdminFormat.relative(view.section.lastListenAt)}
                    ])
                    Column {
                        id: figure
                        required property var modelData
                        width: (figures.width - (figures.columns - 1) * figures.spacing) / figures.columns
                        Accessible.role: Accessible.StaticText
                        Accessible.name: modelData.label + ": " + modelData.value
                        PlainText {
                            width: parent.width
                            text: figure.modelData.value
                            elide: Text.ElideRight
                            color: Theme.text
                            font { pixelSize: Theme.fontLg; weight: Theme.strong }
                            Accessible.ignored: true
                        }
                        PlainText {
                            width: parent.width
                            text: figure.modelData.label
                            wrapMode: Text.Wrap
                            color: Theme.textMuted
                            font.pixelSize: Theme.fontXs
                            Accessible.ignored: true
                        }
                    }
                }
            }
        }
        AdminCard {
            width: parent.width
            title: (I18n.locale, I18n.t("admin.detail.top_tracks"))
            PlainText {
                visible: view.section.topTracks.length === 0
                text: (I18n.locale, I18n.t("admin.overview.top_empty"))
                color: Theme.textMuted
            }
            TopTracksList { tracks: view.section.topTracks }
        }
        AdminCard {
            width: parent.width
            title: (I18n.locale, I18n.t("admin.detail.devices"))
            PlainText {
                visible: view.section.devices.length === 0
                text: (I18n.locale, I18n.t("admin.detail.no_devices"))
                color: Theme.textMuted
            }
            Repeater {
                model: view.section.devices
                Item {
                    id: device
                    required property adminDevice modelData
                    width: parent.width
                    implicitHeight: names.implicitHeight
                    Accessible.role: Accessible.StaticText
                    Accessible.name: [modelData.name, modelData.type, when.text].filter(part => part !== "").join(", ")
                    Column {
                        id: names
                        anchors { left: parent.left; right: when.left; rightMargin: Theme.space3 }
                        PlainText {
                            width: parent.width
                            text: device.modelData.name
                            elide: Text.ElideRight
                            color: Theme.text
                            Accessible.ignored: true
                        }
                        PlainText {
                            visible: device.modelData.type !== ""
                            text: device.modelData.type
                            color: Theme.textMuted
                            font.pixelSize: Theme.fontSm
                            Accessible.ignored: true
                        }
                    }
                    PlainText {
                        id: when
                        anchors.right: parent.right
                        text: (I18n.locale, AdminFormat.relative(device.modelData.lastActive))
                        color: Theme.textFaint
                        font.pixelSize: Theme.fontSm
                        Accessible.ignored: true
                    }
                }
            }
        }
        SettingsGroup {
            objectName: "deleteCard"
            width: parent.width
            visible: view.controls.deleteShown
            title: (I18n.locale, I18n.t("admin.detail.danger"))
            SettingsRow {
                name: view.user.username
                description: (I18n.locale, view.user.role === "admin" ? I18n.t("admin.detail.delete_admin_hint")
                                                                      : I18n.t("admin.detail.delete_hint"))
                ConfirmButton {
                    objectName: "deleteButton"
                    enabled: !view.section.busy && view.controls.deleteEnabled
                    label: (I18n.locale, I18n.t("admin.detail.delete"))
                    onConfirmed: view.section.deleteUser()
                }
            }
        }
    }
}
