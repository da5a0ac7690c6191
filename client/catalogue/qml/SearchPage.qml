pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation
import Zefo.Catalogue

// The search screen: the field, and under it either the filter chips with the result groups
// (two characters or more) or the recent queries and what YouTube Music suggests. What is
// searched and shown comes from `Search`; this view draws and forwards input.
Item {
    id: page
    objectName: "searchPage"
    implicitHeight: column.implicitHeight
    Accessible.role: Accessible.Pane
    Accessible.name: (I18n.locale, I18n.t("pages.search.title"))

    Component.onCompleted: {
        Search.open()
        field.focusInput()
    }
    Component.onDestruction: Search.close()

    // Escape that no control inside took (an open track menu closes first and keeps it).
    Keys.onEscapePressed: event => {
        if (!event.isAutoRepeat)
            Search.escape()
    }

    Column {
        id: column
        width: page.width
        spacing: Theme.space5

        SearchField {
            id: field
            objectName: "searchField"
            width: parent.width
            size: "xl"
            clearable: true
            placeholder: (I18n.locale, I18n.t("pages.search.placeholder"))
            onEdited: text => Search.query = text
            onCleared: {
                Search.query = ""
                field.focusInput()
            }
            onSubmitted: Search.commit()
        }

        ChoiceChips {
            id: chips
            objectName: "searchFilters"
            width: parent.width
            visible: opacity > 0
            opacity: Search.active ? 1 : 0
            transform: Translate { y: Search.active ? 0 : -6; Behavior on y { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } } }
            Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }
            value: String(Search.filter)
            items: (I18n.locale, [
                { value: String(SearchFilter.All), label: I18n.t("pages.search.filters.all") },
                { value: String(SearchFilter.Tracks), label: I18n.t("pages.search.filters.tracks") },
                { value: String(SearchFilter.Albums), label: I18n.t("pages.search.filters.albums") },
                { value: String(SearchFilter.Artists), label: I18n.t("pages.search.filters.artists") },
                { value: String(SearchFilter.Playlists), label: I18n.t("pages.search.filters.playlists") },
                { value: String(SearchFilter.Users), label: I18n.t("pages.search.filters.users") }
            ])
            onChanged: value => Search.filter = Number(value)
        }

        SearchResultsView {
            width: parent.width
            visible: Search.active
        }
        SearchDiscoverView {
            width: parent.width
            visible: !Search.active
            onRecentChosen: query => {
                field.text = query
                Search.query = query
                field.focusInput()
            }
        }
    }
}
