pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation
import Zefo.Admin

// The audit log: who did what to whom, when; with the pager.
Column {
    id: view
    objectName: "adminAudit"
    readonly property AuditSection section: AdminConsole.audit

    spacing: Theme.space4

    SectionHeading {
        width: view.width
        text: (I18n.locale, I18n.t("admin.nav.audit"))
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
        anchors.horizontalCenter: parent.horizontalCenter
        visible: view.section.hasData && view.section.rows.count === 0
        title: (I18n.locale, I18n.t("admin.audit.empty"))
    }
    Column {
        width: view.width
        visible: view.section.hasData
        Repeater {
            model: view.section.rows
            Item {
                id: entry
                required property string adminUsername
                required property string action
                required property string actionKey
                required property string targetLabel
                required property string details
                required property var createdAt
                readonly property string actionText: (I18n.locale, I18n.hasMessage(actionKey) ? I18n.t(actionKey) : action)
                readonly property string meta: (I18n.locale, [details, AdminFormat.dateTime(createdAt)]
                                                .filter(part => part !== "").join(" · "))
                readonly property string sentence: adminUsername + " " + actionText
                                                   + (targetLabel !== "" ? " " + targetLabel : "")

                objectName: "auditLine"
                width: view.width
                implicitHeight: Math.max(texts.implicitHeight, 2 * Theme.rem) + 2 * Theme.space2
                Accessible.role: Accessible.StaticText
                Accessible.name: sentence + ", " + meta

                Avatar {
                    id: avatar
                    anchors.verticalCenter: parent.verticalCenter
                    size: 2 * Theme.rem
                    name: entry.adminUsername
                }
                Column {
                    id: texts
                    anchors { left: avatar.right; leftMargin: Theme.space3; right: when.left
                              rightMargin: Theme.space3; verticalCenter: parent.verticalCenter }
                    spacing: 2
                    Text {
                        width: parent.width
                        textFormat: Text.StyledText
                        wrapMode: Text.Wrap
                        color: Theme.text
                        font { family: Theme.fontFamily; pixelSize: Theme.fontMd }
                        // Names come from the service: escaped before they are emphasised.
                        text: "<b>" + plainText(entry.adminUsername) + "</b> " + plainText(entry.actionText)
                              + (entry.targetLabel !== "" ? " <b>" + plainText(entry.targetLabel) + "</b>" : "")
                        function plainText(text: string): string {
                            return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
                        }
                        Accessible.ignored: true
                    }
                    PlainText {
                        width: parent.width
                        text: entry.meta
                        elide: Text.ElideRight
                        color: Theme.textMuted
                        font.pixelSize: Theme.fontSm
                        Accessible.ignored: true
                    }
                }
                PlainText {
                    id: when
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    text: (I18n.locale, AdminFormat.relative(entry.createdAt))
                    color: Theme.textFaint
                    font.pixelSize: Theme.fontSm
                    Accessible.ignored: true
                }
            }
        }
    }
    Pager {
        range: view.section.pager
        onStep: delta => view.section.page = view.section.page + delta
    }
}
