pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation
import Zefo.Playback

// The mute button and the volume slider. The wheel over the group changes the volume by
// 0.02 a notch and goes no further. With `growOnHover` the slider is hidden until the
// pointer is over the group or it holds the focus, then grows to `sliderWidth`.
Item {
    id: group
    property real sliderWidth: 4.5 * Theme.rem
    property bool growOnHover: false
    property string size: "sm"
    readonly property bool engaged: hover.hovered || mute.activeFocus || slider.activeFocus
    readonly property real shownSliderWidth: !growOnHover || engaged ? sliderWidth : 0

    implicitWidth: mute.width + (shownSliderWidth > 0 ? Theme.space2 : 0) + slider.width
    implicitHeight: mute.height
    Behavior on implicitWidth {
        enabled: group.growOnHover
        NumberAnimation { duration: Theme.duration(Theme.base); easing.type: Easing.BezierSpline; easing.bezierCurve: Theme.easeOut }
    }

    HoverHandler { id: hover }
    WheelHandler {
        acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
        onWheel: (event) => {
            event.accepted = true
            Player.wheelVolume(event.angleDelta.y)
        }
    }

    IconButton {
        id: mute
        objectName: "muteButton"
        anchors.verticalCenter: parent.verticalCenter
        size: group.size
        icon: Player.shownVolume === 0 ? "volume-muted" : "volume"
        label: I18n.locale, I18n.t("player.volume")
        shortcut: "M"
        onClicked: Player.toggleMute()
    }
    Slider {
        id: slider
        objectName: "volumeSlider"
        x: mute.width + Theme.space2
        anchors.verticalCenter: parent.verticalCenter
        width: group.shownSliderWidth
        Behavior on width {
            enabled: group.growOnHover
            NumberAnimation { duration: Theme.duration(Theme.base); easing.type: Easing.BezierSpline; easing.bezierCurve: Theme.easeOut }
        }
        visible: width > 1
        snapEdges: true
        step: 0.02
        value: Player.shownVolume
        label: I18n.locale, I18n.t("player.volume")
        valueText: SliderMath.volumeValueText(Player.shownVolume)
        onCommitted: (v) => Player.setVolume(v)
    }
}
