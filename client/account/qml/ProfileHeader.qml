import QtQuick
import Zefo.Foundation
import Zefo.Account

// The banner with the identity block over its lower edge: the avatar in its frame, the name
// as the page heading and "@name" under it; centred under the avatar in the narrow layout.
Item {
    id: header
    property bool narrow: false
    signal changePhotoRequested()

    readonly property real bannerHeight: (narrow ? 9 : 14) * Theme.rem
    readonly property real frameSide: (narrow ? 6.5 : 8.5) * Theme.rem
    implicitHeight: narrow ? bannerHeight + frameSide / 2 + Theme.space3 + identity.implicitHeight
                           : bannerHeight + Math.max(frameSide / 2, Theme.space2 + identity.implicitHeight)

    Rectangle {
        id: banner
        width: parent.width
        height: header.bannerHeight
        radius: 20
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Theme.tint(Theme.accent, 0.22) }
            GradientStop { position: 1; color: Theme.surfaceRaised }
        }
    }

    Rectangle {
        id: frame
        x: header.narrow ? (header.width - width) / 2 : Theme.space6
        y: header.bannerHeight - height / 2
        width: header.frameSide
        height: width
        radius: width / 2
        color: Theme.background
        Avatar {
            objectName: "profileAvatar"
            anchors { fill: parent; margins: 4 }
            size: width
            masked: true
            url: Profile.avatarUrl
            name: Profile.userName
        }
    }

    Column {
        id: identity
        x: header.narrow ? 0 : frame.x + frame.width + Theme.space5
        y: header.narrow ? frame.y + frame.height + Theme.space3 : header.bannerHeight + Theme.space2
        width: header.narrow ? header.width : header.width - x
        spacing: Theme.space1

        Skeleton {
            visible: !Profile.hasUser && Profile.isLoading
            anchors.horizontalCenter: header.narrow ? parent.horizontalCenter : undefined
            width: 12 * Theme.rem
            height: Theme.fontXl
        }
        PlainText {
            objectName: "profileName"
            visible: Profile.hasUser || !Profile.isLoading
            width: parent.width
            horizontalAlignment: header.narrow ? Text.AlignHCenter : Text.AlignLeft
            text: Profile.hasUser ? Profile.userName : "—"
            elide: Text.ElideRight
            color: Theme.text
            font { pixelSize: Theme.fontXl; weight: Theme.strong }
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        PlainText {
            visible: Profile.hasUser
            width: parent.width
            horizontalAlignment: header.narrow ? Text.AlignHCenter : Text.AlignLeft
            text: "@" + Profile.userName
            elide: Text.ElideRight
            color: Theme.textMuted
            font.pixelSize: Theme.fontSm
        }
        Item { width: 1; height: Theme.space2; visible: changePhoto.visible }
        Button {
            id: changePhoto
            objectName: "changePhotoButton"
            visible: Profile.canChangeAvatar
            anchors.horizontalCenter: header.narrow ? parent.horizontalCenter : undefined
            size: "sm"
            variant: "secondary"
            text: (I18n.locale, I18n.t("pages.profile.actions.change_avatar"))
            onClicked: header.changePhotoRequested()
        }
    }
}
