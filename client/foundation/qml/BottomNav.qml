pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation

// The narrow layout's navigation: a tab-sized segmented bar fixed at the bottom.
Item {
    id: nav
    implicitHeight: bar.implicitHeight + 2 * Theme.space3

    SegmentedBar {
        id: bar
        objectName: "bottomBar"
        size: "tab"
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: Theme.space3 }
        label: I18n.locale, I18n.t("nav.center.aria")
        values: ["/overview", "/search", "/library", "/settings"]
        icons: ["logo", "search", "playlist", "settings"]
        labels: I18n.locale, [I18n.t("pages.overview.title"), I18n.t("pages.search.title"), I18n.t("pages.library.title"), I18n.t("pages.settings.title")]
        value: Navigation.path
        onChosen: (value) => Navigation.route(value)
    }
}
