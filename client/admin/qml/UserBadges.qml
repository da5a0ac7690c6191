import QtQuick
import Zefo.Foundation
import Zefo.Admin

// The badges of a user: "Admin" for admins, "Waiting" or "Blocked" by status.
Row {
    id: badges
    property string role: ""
    property string status: ""
    spacing: Theme.space1
    Badge {
        visible: badges.role === "admin"
        tone: "accent"
        text: (I18n.locale, I18n.t("admin.badge.admin"))
    }
    Badge {
        visible: badges.status === "pending" || badges.status === "banned"
        tone: badges.status === "pending" ? "warning" : "danger"
        text: (I18n.locale, badges.status === "pending" ? I18n.t("admin.status.pending")
                                                        : I18n.t("admin.status.banned"))
    }
}
