pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation
import Zefo.Admin

// The console's navigation: one button per section, the current one marked as the current
// page; "Requests" carries a dot while requests are waiting.
Column {
    id: nav
    objectName: "adminNav"
    spacing: 2
    Accessible.role: Accessible.List
    Accessible.name: (I18n.locale, I18n.t("admin.title"))

    Repeater {
        model: AdminConsole.sections
        Pressable {
            id: entry
            required property string modelData
            readonly property bool current: AdminConsole.section === modelData
            readonly property bool dot: modelData === "requests" && AdminConsole.hasPending
            objectName: "nav-" + modelData
            width: nav.width
            implicitHeight: Theme.heightMd
            label: (I18n.locale, I18n.t("admin.nav." + modelData))
            Accessible.role: Accessible.PageTab
            Accessible.selectable: true
            Accessible.selected: current
            Accessible.description: dot ? (I18n.locale, I18n.t("admin.overview.pending_hint")) : ""
            onActivated: AdminConsole.openSection(modelData)

            Rectangle {
                id: face
                anchors.fill: parent
                radius: 10
                color: entry.current ? Theme.selected : entry.hovered ? Theme.hover : "transparent"
            }
            FocusRing { target: face; shown: entry.activeFocus }
            PlainText {
                anchors { left: parent.left; leftMargin: Theme.space3; verticalCenter: parent.verticalCenter }
                text: entry.label
                color: entry.current ? Theme.text : Theme.textMuted
                font { pixelSize: Theme.fontMd; weight: entry.current ? Theme.semibold : Theme.medium }
                Accessible.ignored: true
            }
            Rectangle {
                objectName: "pendingDot"
                visible: entry.dot
                anchors { right: parent.right; rightMargin: Theme.space3; verticalCenter: parent.verticalCenter }
                width: 8
                height: 8
                radius: 4
                color: Theme.accent
                Accessible.ignored: true
            }
        }
    }
}
