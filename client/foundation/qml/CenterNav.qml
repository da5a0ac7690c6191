pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation

// The wide layout's centre navigation: the search button beside a small segmented bar of
// the overview, library and settings pages.
Row {
    id: nav
    spacing: Theme.space2
    Accessible.role: Accessible.Grouping
    Accessible.name: I18n.locale, I18n.t("nav.center.aria")

    NavButton {
        objectName: "searchButton"
        icon: "search"
        label: I18n.locale, I18n.t("actions.search")
        active: Navigation.path === "/search"
        onClicked: Navigation.route("/search")
    }
    SegmentedBar {
        objectName: "centerBar"
        size: "sm"
        anchors.verticalCenter: parent.verticalCenter
        label: I18n.locale, I18n.t("nav.center.aria")
        values: ["/overview", "/library", "/settings"]
        labels: I18n.locale, [I18n.t("pages.overview.title"), I18n.t("pages.library.title"), I18n.t("pages.settings.title")]
        value: Navigation.path
        onChosen: (value) => Navigation.route(value)
    }
}
