pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation
import Zefo.Admin

// A bar chart of a 30-day series: the label and the total, the bars in a 300 × 100 drawing
// stretched to the box (each bar's tooltip: the short date and the value), and the first and
// last dates under it. Placeholders while `ready` is false.
Rectangle {
    id: chart
    property string label: ""
    property list<chartBar> bars
    property double total: 0
    property list<string> ends
    property bool ready: false

    implicitHeight: column.implicitHeight + 2 * Theme.space4
    radius: 14
    color: Theme.surface
    border { width: 1; color: Theme.border }
    Accessible.role: Accessible.Graphic
    Accessible.name: ready ? label + ": " + (I18n.locale, AdminFormat.number(total)) : label

    Column {
        id: column
        x: Theme.space4
        y: Theme.space4
        width: chart.width - 2 * Theme.space4
        spacing: Theme.space3

        Item {
            width: parent.width
            implicitHeight: Math.max(title.implicitHeight, totalText.implicitHeight)
            PlainText {
                id: title
                anchors { left: parent.left; right: totalText.left; rightMargin: Theme.space3 }
                text: chart.label
                elide: Text.ElideRight
                color: Theme.textMuted
                font.pixelSize: Theme.fontSm
                Accessible.ignored: true
            }
            PlainText {
                id: totalText
                objectName: "chartTotal"
                anchors.right: parent.right
                visible: chart.ready
                text: (I18n.locale, AdminFormat.number(chart.total))
                color: Theme.text
                font { pixelSize: Theme.fontLg; weight: Theme.strong }
                Accessible.ignored: true
            }
            Skeleton {
                anchors.right: parent.right
                visible: !chart.ready
                width: 3 * Theme.rem
                height: Theme.fontLg
                radius: 6
            }
        }
        Item {
            id: area
            width: parent.width
            height: 7 * Theme.rem
            readonly property real sx: width / 300
            readonly property real sy: height / 100
            Skeleton {
                anchors.fill: parent
                visible: !chart.ready
                radius: 8
            }
            Repeater {
                model: chart.ready ? chart.bars : []
                Rectangle {
                    id: bar
                    required property chartBar modelData
                    objectName: "chartBar"
                    x: modelData.x * area.sx
                    y: modelData.y * area.sy
                    width: modelData.width * area.sx
                    height: modelData.height * area.sy
                    radius: 1.5 * Math.min(area.sx, area.sy)
                    color: modelData.zero ? Theme.border
                                          : hover.hovered ? Theme.accentHover : Theme.tint(Theme.accent, 0.75)
                    Accessible.ignored: true
                    Tooltip.text: (I18n.locale, AdminFormat.shortDate(modelData.date) + ": "
                                                + AdminFormat.number(modelData.value))
                    HoverHandler { id: hover }
                }
            }
        }
        Item {
            width: parent.width
            implicitHeight: first.implicitHeight
            visible: chart.ready && chart.ends.length === 2
            PlainText {
                id: first
                text: chart.ends.length === 2 ? (I18n.locale, AdminFormat.shortDate(chart.ends[0])) : ""
                color: Theme.textFaint
                font.pixelSize: Theme.fontXs
                Accessible.ignored: true
            }
            PlainText {
                anchors.right: parent.right
                text: chart.ends.length === 2 ? (I18n.locale, AdminFormat.shortDate(chart.ends[1])) : ""
                color: Theme.textFaint
                font.pixelSize: Theme.fontXs
                Accessible.ignored: true
            }
        }
    }
}
