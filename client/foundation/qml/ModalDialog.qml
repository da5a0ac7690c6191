pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Zefo.Foundation

// A centred dialog over a dimmed backdrop, named by its title, with a close button. Escape,
// a click on the backdrop or the close button close it; it fades out in 160 ms before it is
// gone. The content is the dialog's children. The page behind does not scroll meanwhile
// (the backdrop takes the wheel).
T.Popup {
    id: dialog
    property string title: ""
    default property alias content: body.data

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    modal: true
    dim: true
    focus: true
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    padding: Theme.space6
    width: Math.min(26 * Theme.rem, parent ? parent.width - 2 * Theme.space4 : 26 * Theme.rem)
    implicitHeight: header.implicitHeight + Theme.space4 + body.childrenRect.height + 2 * padding

    T.Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.6)
        Behavior on opacity { NumberAnimation { duration: Theme.duration(160) } }
    }

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: Theme.duration(160) }
        NumberAnimation { property: "scale"; from: 0.96; to: 1; duration: Theme.duration(160); easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: Theme.duration(160) }
        NumberAnimation { property: "scale"; from: 1; to: 0.96; duration: Theme.duration(160) }
    }

    background: Rectangle {
        radius: 18
        color: Theme.surfaceRaised
        border { width: 1; color: Theme.border }
    }

    contentItem: Item {
        Accessible.role: Accessible.Dialog
        Accessible.name: dialog.title
        implicitHeight: header.implicitHeight + Theme.space4 + body.childrenRect.height

        Item {
            id: header
            width: parent.width
            implicitHeight: Math.max(titleText.implicitHeight, closeButton.implicitHeight)
            PlainText {
                id: titleText
                anchors { left: parent.left; right: closeButton.left; verticalCenter: parent.verticalCenter }
                text: dialog.title
                elide: Text.ElideRight
                color: Theme.text
                font { pixelSize: Theme.fontLg; weight: Theme.semibold }
                Accessible.role: Accessible.Heading
            }
            IconButton {
                id: closeButton
                objectName: "dialogClose"
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                icon: "close"
                iconSize: 18
                label: (I18n.locale, I18n.t("actions.close"))
                onClicked: dialog.close()
            }
        }
        Item {
            id: body
            y: header.height + Theme.space4
            width: parent.width
            height: childrenRect.height
        }
    }
}
