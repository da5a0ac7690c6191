pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation

// Stands in for a screen that has not been built yet: its title and a resting skeleton.
Column {
    id: page
    property string titleKey: ""
    property string fallbackTitle: ""
    spacing: Theme.space6
    width: parent ? parent.width : 0

    SectionHeading {
        text: page.titleKey !== "" ? (I18n.locale, I18n.t(page.titleKey)) : page.fallbackTitle
    }
    SkeletonTrackRows { width: page.width; count: 4 }
    SkeletonArtistGrid { width: page.width; count: 5 }
}
