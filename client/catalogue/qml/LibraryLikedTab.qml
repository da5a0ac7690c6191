pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation
import Zefo.Catalogue

// The liked tab: the filter and Play all over the liked songs (the catalogue when signed
// out), then the recently played tracks and the catalogue.
Column {
    id: tab
    spacing: Theme.space5

    Item {
        width: tab.width
        height: field.height
        SearchField {
            id: field
            objectName: "likedFilter"
            anchors { left: parent.left; right: playAll.left; rightMargin: Theme.space3 }
            clearable: true
            text: Library.filter
            placeholder: (I18n.locale, I18n.t("pages.library.actions.search_liked"))
            clearLabel: (I18n.locale, I18n.t("actions.close"))
            onEdited: text => Library.filter = text
            onCleared: Library.filter = ""
        }
        Button {
            id: playAll
            objectName: "playAll"
            anchors { right: parent.right; verticalCenter: field.verticalCenter }
            variant: "primary"
            icon: "play"
            enabled: Library.canPlayAll
            text: (I18n.locale, I18n.t("pages.library.actions.play_all"))
            onClicked: Library.playAll()
        }
    }

    SkeletonTrackRows {
        width: tab.width
        count: 4
        visible: Library.likedView === LikedView.Placeholders
    }
    EmptyState {
        objectName: "likedEmpty"
        anchors.horizontalCenter: parent.horizontalCenter
        visible: Library.likedView === LikedView.Empty
        icon: Library.likedEmptyWithIcon ? "like" : ""
        title: (I18n.locale, I18n.t(Library.likedEmptyKey))
    }
    TrackList {
        objectName: "likedRows"
        width: tab.width
        visible: Library.likedView === LikedView.Rows
        tracks: Library.liked
        numbered: true
        showLike: true
        likeDisabled: !Library.signedIn
        Accessible.name: (I18n.locale, I18n.t("pages.library.tabs.liked"))
    }

    SectionHeading {
        visible: Library.recent.count > 0
        text: (I18n.locale, I18n.t("pages.library.sections.recent"))
    }
    TrackList {
        objectName: "recentRows"
        width: tab.width
        visible: Library.recent.count > 0
        tracks: Library.recent
        numbered: true
        showLike: true
        likeDisabled: !Library.signedIn
        Accessible.name: (I18n.locale, I18n.t("pages.library.sections.recent"))
    }

    SectionHeading {
        visible: Library.showsCatalogue
        text: (I18n.locale, I18n.t("pages.library.sections.catalog"))
    }
    TrackList {
        objectName: "catalogueRows"
        width: tab.width
        visible: Library.showsCatalogue
        tracks: Library.catalogue
        numbered: true
        showLike: true
        likeDisabled: !Library.signedIn
        Accessible.name: (I18n.locale, I18n.t("pages.library.sections.catalog"))
    }
}
