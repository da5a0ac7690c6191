pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation

// The small card that offers a new version and shows its installation: the product mark, a
// title and a subtitle; while downloading a progress bar with its percentage (an endless
// stripe while the size is unknown), otherwise "Update" and "Later". It fades in while rising
// 12 px and leaves the same way; assistive technology reads it as a status.
Rectangle {
    id: banner
    objectName: "updateBanner"
    readonly property bool shown: UpdateFlow.bannerVisible
    readonly property bool downloading: UpdateFlow.status === UpdateStatus.Downloading
    readonly property bool indeterminate: downloading && UpdateFlow.progress < 0
    readonly property real rise: 12
    readonly property string title: I18n.locale, downloading ? I18n.t("update.downloading")
                                                            : I18n.t("update.available", { version: UpdateFlow.version })
    readonly property string subtitle: I18n.locale, downloading ? I18n.t("update.restart_hint")
                                                               : I18n.t("update.subtitle")

    width: 22 * Theme.rem
    implicitHeight: content.implicitHeight + 2 * Theme.space4
    radius: 16
    color: Theme.panel
    border.color: Theme.border
    opacity: shown ? 1 : 0
    visible: opacity > 0
    transform: Translate {
        y: banner.shown ? 0 : banner.rise
        Behavior on y {
            NumberAnimation { duration: Theme.base; easing.type: Easing.BezierSpline; easing.bezierCurve: Theme.easeOut }
        }
    }
    Behavior on opacity {
        NumberAnimation { duration: Theme.base; easing.type: Easing.BezierSpline; easing.bezierCurve: Theme.easeOut }
    }

    Accessible.role: Accessible.StatusBar
    Accessible.name: title
    Accessible.description: subtitle

    // Presses on the card stay on the card.
    MouseArea { anchors.fill: parent }

    Column {
        id: content
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: Theme.space4 }
        spacing: Theme.space3

        Row {
            spacing: Theme.space3
            width: parent.width
            Icon {
                name: "logo"
                size: 28
                color: Theme.accent
                anchors.verticalCenter: parent.verticalCenter
            }
            Column {
                width: parent.width - 28 - Theme.space3
                spacing: 2
                PlainText {
                    objectName: "updateTitle"
                    width: parent.width
                    text: banner.title
                    font.weight: Theme.semibold
                    elide: Text.ElideRight
                }
                PlainText {
                    objectName: "updateSubtitle"
                    width: parent.width
                    text: banner.subtitle
                    color: Theme.textMuted
                    font.pixelSize: Theme.fontXs
                    wrapMode: Text.Wrap
                }
            }
        }

        // Why the last installation failed; the offer stands.
        PlainText {
            objectName: "updateError"
            visible: !banner.downloading && UpdateFlow.error !== ""
            width: parent.width
            text: UpdateFlow.error
            color: Theme.error
            font.pixelSize: Theme.fontXs
            wrapMode: Text.Wrap
        }

        Row {
            objectName: "updateProgressRow"
            visible: banner.downloading
            width: parent.width
            spacing: Theme.space3
            Rectangle {
                id: track
                objectName: "updateProgressBar"
                width: parent.width - percentLabel.width - Theme.space3
                height: 6
                radius: 3
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.glass
                clip: true
                Accessible.role: Accessible.ProgressBar
                Accessible.name: I18n.locale, I18n.t("update.downloading")
                Accessible.description: percentLabel.text
                Rectangle {
                    objectName: "updateProgressFill"
                    visible: !banner.indeterminate
                    height: parent.height
                    radius: 3
                    color: Theme.accent
                    width: track.width * UpdateFlow.percent / 100
                    Behavior on width { NumberAnimation { duration: Theme.fast } }
                }
                Rectangle {
                    id: stripe
                    objectName: "updateProgressStripe"
                    visible: banner.indeterminate
                    height: parent.height
                    width: track.width * 0.35
                    radius: 3
                    color: Theme.accent
                    NumberAnimation on x {
                        running: banner.indeterminate && banner.visible && Theme.loopsRun
                        from: -stripe.width
                        to: track.width
                        duration: 1200
                        loops: Animation.Infinite
                        easing.type: Easing.InOutQuad
                    }
                }
            }
            PlainText {
                id: percentLabel
                objectName: "updatePercent"
                width: 3 * Theme.rem
                horizontalAlignment: Text.AlignRight
                text: UpdateFlow.percentText
                color: Theme.textMuted
                font.pixelSize: Theme.fontXs
                font.family: Theme.codeFontFamily
            }
        }

        Row {
            visible: !banner.downloading
            spacing: Theme.space2
            layoutDirection: Qt.RightToLeft
            width: parent.width
            Button {
                objectName: "updateInstallButton"
                text: I18n.locale, I18n.t("update.install")
                variant: "primary"
                size: "sm"
                onClicked: UpdateFlow.install()
            }
            Button {
                objectName: "updateLaterButton"
                text: I18n.locale, I18n.t("update.later")
                variant: "ghost"
                size: "sm"
                onClicked: UpdateFlow.dismiss()
            }
        }
    }
}
