pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation
import Zefo.Admin

// The overview: tiles, the two charts, the week's top tracks and the services' health.
Column {
    id: view
    objectName: "adminOverview"
    readonly property OverviewSection section: AdminConsole.overview
    readonly property bool ready: section.hasData
    readonly property bool wide: width >= 640

    spacing: Theme.space5

    SectionHeading {
        width: view.width
        text: (I18n.locale, I18n.t("admin.nav.overview"))
    }
    LoadFailed {
        visible: view.section.error !== ""
        message: view.section.error
        onRetry: view.section.reload()
    }
    Grid {
        id: tiles
        width: view.width
        columns: view.wide ? 4 : 2
        spacing: Theme.space3
        readonly property real tileWidth: (width - (columns - 1) * spacing) / columns
        StatTile {
            width: tiles.tileWidth
            ready: view.ready
            label: (I18n.locale, I18n.t("admin.overview.users"))
            value: (I18n.locale, AdminFormat.number(view.section.usersTotal))
            hint: (I18n.locale, I18n.t("admin.overview.users_hint", {count: AdminFormat.number(view.section.usersNewWeek)}))
        }
        StatTile {
            width: tiles.tileWidth
            ready: view.ready
            label: (I18n.locale, I18n.t("admin.overview.pending"))
            value: (I18n.locale, AdminFormat.number(view.section.usersPending))
            hint: (I18n.locale, I18n.t("admin.overview.pending_hint"))
        }
        StatTile {
            width: tiles.tileWidth
            ready: view.ready
            label: (I18n.locale, I18n.t("admin.overview.listens"))
            value: (I18n.locale, AdminFormat.number(view.section.listensToday))
            hint: (I18n.locale, I18n.t("admin.overview.listens_hint", {count: AdminFormat.number(view.section.listensWeek)}))
        }
        StatTile {
            width: tiles.tileWidth
            ready: view.ready
            label: (I18n.locale, I18n.t("admin.overview.listeners"))
            value: (I18n.locale, AdminFormat.number(view.section.listenersToday))
            hint: (I18n.locale, I18n.t("admin.overview.listeners_hint", {count: AdminFormat.number(view.section.listenersWeek)}))
        }
    }
    Grid {
        id: charts
        width: view.width
        columns: view.wide ? 2 : 1
        spacing: Theme.space3
        readonly property real cellWidth: (width - (columns - 1) * spacing) / columns
        BarChart {
            objectName: "signupsChart"
            width: charts.cellWidth
            ready: view.ready
            label: (I18n.locale, I18n.t("admin.overview.signups_chart"))
            bars: view.section.signupBars
            total: view.section.signupTotal
            ends: view.section.signupEnds
        }
        BarChart {
            objectName: "listensChart"
            width: charts.cellWidth
            ready: view.ready
            label: (I18n.locale, I18n.t("admin.overview.listens_chart"))
            bars: view.section.listenBars
            total: view.section.listenTotal
            ends: view.section.listenEnds
        }
    }
    Grid {
        id: cards
        width: view.width
        columns: view.wide ? 2 : 1
        spacing: Theme.space3
        readonly property real cellWidth: (width - (columns - 1) * spacing) / columns
        AdminCard {
            width: cards.cellWidth
            title: (I18n.locale, I18n.t("admin.overview.top_tracks"))
            SkeletonTrackRows {
                visible: !view.ready
                width: parent.width
                count: 4
            }
            PlainText {
                visible: view.ready && view.section.topTracks.length === 0
                text: (I18n.locale, I18n.t("admin.overview.top_empty"))
                color: Theme.textMuted
            }
            TopTracksList {
                visible: view.ready
                tracks: view.section.topTracks
            }
        }
        AdminCard {
            objectName: "servicesCard"
            width: cards.cellWidth
            title: (I18n.locale, I18n.t("admin.overview.services"))
            SkeletonTrackRows {
                visible: !view.section.servicesLoaded && view.section.servicesError === ""
                width: parent.width
                count: 4
            }
            PlainText {
                width: parent.width
                visible: view.section.servicesError !== ""
                text: view.section.servicesError
                wrapMode: Text.Wrap
                color: Theme.error
            }
            Repeater {
                model: view.section.servicesError === "" ? view.section.services : []
                Item {
                    id: line
                    required property serviceHealth modelData
                    readonly property string name: (I18n.locale, I18n.hasMessage("admin.service." + modelData.id)
                                                    ? I18n.t("admin.service." + modelData.id) : modelData.id)
                    readonly property string statusText: (I18n.locale,
                        modelData.status === "operational" ? I18n.t("admin.health.operational")
                        : modelData.status === "degraded" ? I18n.t("admin.health.degraded")
                        : modelData.status === "down" ? I18n.t("admin.health.down") : modelData.status)
                    readonly property string latency: modelData.hasLatency
                        ? (I18n.locale, AdminFormat.number(modelData.latencyMs)) + " ms" : ""
                    width: parent.width
                    implicitHeight: 1.75 * Theme.rem
                    Accessible.role: Accessible.StaticText
                    Accessible.name: [name, latency, statusText].filter(part => part !== "").join(", ")
                    Rectangle {
                        id: dot
                        anchors.verticalCenter: parent.verticalCenter
                        width: 8
                        height: 8
                        radius: 4
                        color: line.modelData.status === "operational" ? "#3fbf7f"
                             : line.modelData.status === "degraded" ? "#e0a43a" : Theme.error
                    }
                    PlainText {
                        anchors { left: dot.right; leftMargin: Theme.space3; verticalCenter: parent.verticalCenter
                                  right: rightSide.left; rightMargin: Theme.space3 }
                        text: line.name
                        elide: Text.ElideRight
                        color: Theme.text
                        Accessible.ignored: true
                    }
                    PlainText {
                        id: rightSide
                        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                        text: [line.latency, line.statusText].filter(part => part !== "").join("  ")
                        color: Theme.textMuted
                        font.pixelSize: Theme.fontSm
                        Accessible.ignored: true
                    }
                }
            }
        }
    }
}
