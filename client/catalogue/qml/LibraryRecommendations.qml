pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation
import Zefo.Catalogue

// "Recommended": YouTube Music's new releases, each playable from its card.
Column {
    id: section
    property list<cardEntry> releases
    spacing: Theme.space5
    visible: releases.length > 0

    SectionHeading {
        text: (I18n.locale, I18n.t("pages.library.sections.recommended"))
    }
    ReleaseCardGrid {
        objectName: "recommendedGrid"
        width: section.width
        cards: section.releases
        onPlayed: index => Library.playRecommended(index)
    }
}
