pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation

// The one tooltip layer of the window: above everything, it draws what the controller
// decides — the text and the shortcut's key caps — and grows in from the target's side.
Item {
    id: layer
    anchors.fill: parent
    z: Theme.zTooltip
    readonly property alias controller: controller
    property alias delay: controller.delay

    TooltipController {
        id: controller
        window: layer.Window.window
        ignoredItem: layer
        tipSize: Qt.size(bubble.implicitWidth, bubble.implicitHeight)
    }

    Rectangle {
        id: bubble
        objectName: "tooltip"
        x: controller.position.x
        y: controller.position.y
        implicitWidth: Math.min(18 * Theme.rem, content.implicitWidth + 20)
        implicitHeight: content.implicitHeight + 12
        width: implicitWidth
        height: implicitHeight
        radius: 10
        color: "#262626"
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.1)
        visible: opacity > 0
        opacity: 0
        scale: 0.96
        transformOrigin: controller.below ? Item.Top : Item.Bottom
        property real shift: controller.below ? -4 : 4
        transform: Translate { y: bubble.shift }

        Accessible.role: Accessible.ToolTip
        Accessible.name: controller.text

        states: State {
            name: "shown"; when: controller.shown
            PropertyChanges { bubble.opacity: 1; bubble.scale: 1; bubble.shift: 0 }
        }
        transitions: [
            Transition {
                to: "shown"
                NumberAnimation { properties: "opacity,scale,shift"; duration: Theme.duration(160); easing.type: Easing.BezierSpline; easing.bezierCurve: Theme.easeOut }
            },
            Transition {
                from: "shown"
                NumberAnimation { properties: "opacity"; duration: Theme.duration(80) }
            }
        ]

        Row {
            id: content
            x: 10
            y: 6
            spacing: 8
            PlainText {
                id: tipText
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, 18 * Theme.rem - 20 - keys.width - (keys.visible ? 8 : 0))
                text: controller.text
                wrapMode: Text.Wrap
                color: Theme.text
                font { pixelSize: Theme.fontXs; weight: Theme.medium }
                Accessible.ignored: true
            }
            Row {
                id: keys
                anchors.verticalCenter: parent.verticalCenter
                visible: controller.keys.length > 0
                spacing: 4
                Repeater {
                    model: controller.keys
                    Rectangle {
                        id: cap
                        required property string modelData
                        width: Math.max(20, capText.implicitWidth + 10)
                        height: 20
                        radius: 5
                        color: Qt.rgba(1, 1, 1, 0.08)
                        border.width: 1
                        border.color: Qt.rgba(1, 1, 1, 0.14)
                        PlainText {
                            id: capText
                            anchors.centerIn: parent
                            text: cap.modelData
                            color: Theme.textMuted
                            font { pixelSize: 11; weight: Theme.semibold }
                            Accessible.ignored: true
                        }
                    }
                }
            }
        }
    }
}
