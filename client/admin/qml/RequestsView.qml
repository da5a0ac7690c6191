import QtQuick
import Zefo.Foundation
import Zefo.Admin

// Not `ComponentBehavior: Bound`: the heading instantiates the action component given here.
// Sign-up requests: approve or reject each, or approve all.
Column {
    id: view
    objectName: "adminRequests"
    readonly property RequestsSection section: AdminConsole.requests

    spacing: Theme.space4

    SectionHeading {
        width: view.width
        text: (I18n.locale, I18n.t("admin.nav.requests"))
        action: view.section.approveAllShown ? approveAll : null
    }
    Component {
        id: approveAll
        Button {
            objectName: "approveAllButton"
            size: "sm"
            variant: "primary"
            enabled: view.section.busyIds.length === 0
            text: (I18n.locale, I18n.t("admin.requests.approve_all"))
            onClicked: view.section.approveAll()
        }
    }
    PlainText {
        objectName: "actionError"
        width: view.width
        visible: view.section.actionError !== ""
        text: view.section.actionError
        wrapMode: Text.Wrap
        color: Theme.error
    }
    LoadFailed {
        visible: view.section.error !== ""
        message: view.section.error
        onRetry: view.section.reload()
    }
    SkeletonTrackRows {
        visible: !view.section.hasData && view.section.error === ""
        width: view.width
        count: 4
    }
    EmptyState {
        objectName: "requestsEmpty"
        anchors.horizontalCenter: parent.horizontalCenter
        visible: view.section.hasData && view.section.rows.count === 0
        title: (I18n.locale, I18n.t("admin.requests.empty"))
    }
    Column {
        width: view.width
        visible: view.section.hasData
        Repeater {
            model: view.section.rows
            UserRow {
                id: request
                required property string rowId
                readonly property bool busy: view.section.busyIds.includes(rowId)
                userId: rowId
                onOpen: view.section.openUser(rowId)
                Button {
                    objectName: "approveButton"
                    size: "sm"
                    variant: "primary"
                    enabled: !request.busy
                    text: (I18n.locale, I18n.t("admin.detail.approve"))
                    accessibleName: text + ": " + request.username
                    onClicked: view.section.approve(request.rowId)
                }
                ConfirmButton {
                    objectName: "rejectButton"
                    restingVariant: "ghost"
                    enabled: !request.busy
                    label: (I18n.locale, I18n.t("admin.detail.reject"))
                    accessibleName: text + ": " + request.username
                    onConfirmed: view.section.reject(request.rowId)
                }
            }
        }
    }
}
