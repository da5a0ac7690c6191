import QtQuick
import Zefo.Foundation
import Zefo.Admin

// "{from}–{to} of {total}" with Back and Next; hidden when everything fits on one page.
Item {
    id: pager
    required property pagerRange range
    signal step(int delta)

    visible: range.visible
    implicitHeight: visible ? row.implicitHeight : 0
    width: parent ? parent.width : implicitWidth

    Row {
        id: row
        anchors.right: parent.right
        spacing: Theme.space3
        PlainText {
            objectName: "pagerRange"
            anchors.verticalCenter: parent.verticalCenter
            text: (I18n.locale, I18n.t("admin.pagination.range",
                                       {from: AdminFormat.number(pager.range.from),
                                        to: AdminFormat.number(pager.range.to),
                                        total: AdminFormat.number(pager.range.total)}))
            color: Theme.textMuted
            font.pixelSize: Theme.fontSm
        }
        Button {
            objectName: "pagerBack"
            size: "sm"
            variant: "ghost"
            text: (I18n.locale, I18n.t("admin.pagination.prev"))
            enabled: pager.range.canGoBack
            onClicked: pager.step(-1)
        }
        Button {
            objectName: "pagerNext"
            size: "sm"
            text: (I18n.locale, I18n.t("admin.pagination.next"))
            enabled: pager.range.canGoForward
            onClicked: pager.step(1)
        }
    }
}
