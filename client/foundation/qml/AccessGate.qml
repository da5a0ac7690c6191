pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation

// The gate in front of the main layout for an account that may not use the program yet:
// loading (busy dots only), pending, banned, and offline (also any other status). Blank
// while the stored token is being read: it draws nothing.
Item {
    id: gate
    readonly property int kind: Session.gateKind
    implicitWidth: 22 * Theme.rem
    implicitHeight: kind === GateKind.Blank ? 0
                    : kind === GateKind.Loading ? loading.implicitHeight + 2 * Theme.space7
                    : column.implicitHeight
    width: implicitWidth
    height: implicitHeight

    BusyDots {
        id: loading
        anchors.centerIn: parent
        visible: gate.kind === GateKind.Loading
        label: I18n.locale, I18n.t("auth.gate.loading")
    }

    Column {
        id: column
        width: parent.width
        visible: gate.kind !== GateKind.Loading && gate.kind !== GateKind.Blank
        spacing: Theme.space4

        LoginAccount { anchors.horizontalCenter: parent.horizontalCenter }
        LoginText {
            kind: "title"
            text: I18n.locale, gate.kind === GateKind.Pending ? I18n.t("auth.gate.pending_title")
                             : gate.kind === GateKind.Banned ? I18n.t("auth.gate.banned_title")
                             : I18n.t("auth.gate.offline")
        }
        LoginText {
            text: I18n.locale, gate.kind === GateKind.Pending ? I18n.t("auth.gate.pending_text")
                             : gate.kind === GateKind.Banned ? I18n.t("auth.gate.banned_text")
                             : Session.sessionError
        }
        Button {
            objectName: "gateRecheck"
            block: true
            variant: "primary"
            visible: gate.kind !== GateKind.Banned
            text: I18n.locale, gate.kind === GateKind.Pending ? I18n.t("auth.gate.check_again")
                                                      : I18n.t("auth.gate.retry")
            onClicked: Session.restore()
        }
        Button {
            objectName: "gateLogout"
            block: true
            variant: "ghost"
            text: I18n.locale, I18n.t("auth.logout")
            onClicked: Session.logout()
        }
    }
}
