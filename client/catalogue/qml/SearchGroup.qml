import QtQuick
import Zefo.Foundation

// A titled group of the search screen; its content is the children.
Column {
    id: group
    property string title: ""
    spacing: Theme.space3
    Accessible.role: Accessible.Grouping
    Accessible.name: title

    SectionHeading {
        width: parent.width
        text: group.title
    }
}
