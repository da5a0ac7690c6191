import QtQuick
import Zefo.Foundation
import Zefo.Admin

// Not `ComponentBehavior: Bound`: the heading instantiates the action component given here.
// Background jobs: a status filter, one line per job with retry or cancel, and the pager.
Column {
    id: view
    objectName: "adminJobs"
    readonly property JobsSection section: AdminConsole.jobs
    readonly property list<string> statuses: ["pending", "processing", "retrying", "failed", "completed", "cancelled"]

    spacing: Theme.space4

    SectionHeading {
        width: view.width
        z: 1
        text: (I18n.locale, I18n.t("admin.nav.jobs"))
        action: Component {
            Select {
                objectName: "jobStatusSelect"
                label: (I18n.locale, I18n.t("admin.nav.jobs"))
                values: ["all"].concat(view.statuses)
                labels: (I18n.locale, [I18n.t("admin.jobs.all")].concat(
                             view.statuses.map(status => I18n.t("admin.jobs.status." + status))))
                value: view.section.status
                onChosen: value => view.section.status = value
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
    LoadFailed {
        visible: view.section.error !== ""
        message: view.section.error
        onRetry: view.section.reload()
    }
    SkeletonTrackRows {
        visible: !view.section.hasData && view.section.error === ""
        width: view.width
        count: 5
    }
    EmptyState {
        objectName: "jobsEmpty"
        anchors.horizontalCenter: parent.horizontalCenter
        visible: view.section.hasData && view.section.rows.count === 0
        title: (I18n.locale, I18n.t("admin.jobs.empty"))
    }
    Column {
        width: view.width
        visible: view.section.hasData
        spacing: Theme.space2
        Repeater {
            model: view.section.rows
            Item {
                id: job
                required property string rowId
                required property string kind
                required property string status
                required property string username
                required property string stage
                required property int attempts
                required property int maxAttempts
                required property string error
                required property var createdAt
                required property int control
                required property string tone
                required property double fill
                readonly property bool busy: view.section.busyIds.includes(rowId)
                readonly property string kindText: (I18n.locale, I18n.hasMessage("admin.jobs.kind." + kind)
                                                    ? I18n.t("admin.jobs.kind." + kind) : kind)
                readonly property string statusText: (I18n.locale, I18n.hasMessage("admin.jobs.status." + status)
                                                      ? I18n.t("admin.jobs.status." + status) : status)
                readonly property string meta: (I18n.locale, [
                    username, stage,
                    attempts > 0 ? I18n.t("admin.jobs.attempts", {count: attempts, max: maxAttempts}) : "",
                    createdAt > 0 ? AdminFormat.relative(createdAt) : ""
                ].filter(part => part !== "").join(" · "))

                objectName: "jobLine"
                width: view.width
                implicitHeight: texts.implicitHeight + 2 * Theme.space3
                Accessible.role: Accessible.StaticText
                Accessible.name: kindText + ", " + statusText + ", " + meta + (error !== "" ? ", " + error : "")

                Rectangle {
                    anchors.fill: parent
                    radius: 10
                    color: "transparent"
                    border { width: 1; color: Theme.border }
                }
                Column {
                    id: texts
                    x: Theme.space3
                    y: Theme.space3
                    width: parent.width - 3 * Theme.space3 - side.width
                    spacing: 2
                    Row {
                        spacing: Theme.space2
                        PlainText {
                            text: job.kindText
                            color: Theme.text
                            font { pixelSize: Theme.fontMd; weight: Theme.medium }
                            Accessible.ignored: true
                        }
                        Badge {
                            anchors.verticalCenter: parent.verticalCenter
                            tone: job.tone
                            text: job.statusText
                        }
                    }
                    PlainText {
                        width: parent.width
                        visible: text !== ""
                        text: job.meta
                        elide: Text.ElideRight
                        color: Theme.textMuted
                        font.pixelSize: Theme.fontSm
                        Accessible.ignored: true
                    }
                    PlainText {
                        width: parent.width
                        visible: job.error !== ""
                        text: job.error
                        wrapMode: Text.Wrap
                        color: Theme.error
                        font.pixelSize: Theme.fontSm
                        Accessible.ignored: true
                    }
                }
                Item {
                    id: side
                    anchors { right: parent.right; rightMargin: Theme.space3; verticalCenter: parent.verticalCenter }
                    width: job.control === JobControl.Progress ? 8 * Theme.rem
                         : job.control === JobControl.Retry ? retry.width
                         : job.control === JobControl.Cancel ? cancel.width : 0
                    height: Theme.heightSm
                    Rectangle {
                        objectName: "jobProgress"
                        visible: job.control === JobControl.Progress
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width
                        height: 6
                        radius: 3
                        color: Theme.tint(Theme.accent, 0.2)
                        Accessible.role: Accessible.ProgressBar
                        Accessible.name: job.kindText
                        Rectangle {
                            width: parent.width * job.fill
                            height: parent.height
                            radius: 3
                            color: Theme.accent
                        }
                    }
                    Button {
                        id: retry
                        objectName: "retryJobButton"
                        visible: job.control === JobControl.Retry
                        size: "sm"
                        enabled: !job.busy
                        text: (I18n.locale, I18n.t("admin.jobs.retry"))
                        accessibleName: text + ": " + job.kindText
                        onClicked: view.section.retry(job.rowId)
                    }
                    ConfirmButton {
                        id: cancel
                        objectName: "cancelJobButton"
                        visible: job.control === JobControl.Cancel
                        restingVariant: "ghost"
                        enabled: !job.busy
                        label: (I18n.locale, I18n.t("admin.jobs.cancel"))
                        accessibleName: text + ": " + job.kindText
                        onConfirmed: view.section.cancel(job.rowId)
                    }
                }
            }
        }
    }
    Pager {
        range: view.section.pager
        onStep: delta => view.section.page = view.section.page + delta
    }
}
