import QtQuick
import Zefo.Foundation
import Zefo.Admin

// The service's access mode: one settings line with a select.
Column {
    id: view
    objectName: "adminAccess"
    readonly property AccessSection section: AdminConsole.access
    readonly property string mode: section.mode

    spacing: Theme.space4

    SectionHeading {
        width: view.width
        text: (I18n.locale, I18n.t("admin.nav.access"))
    }
    LoadFailed {
        visible: view.section.error !== ""
        message: view.section.error
        onRetry: view.section.reload()
    }
    SettingsGroup {
        width: view.width
        z: 1
        SettingsRow {
            name: (I18n.locale, I18n.t("admin.access.mode"))
            description: view.mode === "" ? "" : (I18n.locale, I18n.t("admin.access." + view.mode + "_hint"))
            Select {
                objectName: "accessSelect"
                visible: view.mode !== ""
                label: (I18n.locale, I18n.t("admin.access.mode"))
                values: ["open", "approval", "closed"]
                labels: (I18n.locale, [I18n.t("admin.access.open"), I18n.t("admin.access.approval"),
                                       I18n.t("admin.access.closed")])
                value: view.mode
                onChosen: value => view.section.choose(value)
            }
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
}
