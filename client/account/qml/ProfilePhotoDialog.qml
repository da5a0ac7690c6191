import QtQuick
import Zefo.Foundation
import Zefo.Account

// The photo dialog: a preview, "Choose a file" (busy while a change runs), "Remove photo"
// when there is one, and why the last change failed.
ModalDialog {
    id: dialog
    objectName: "photoDialog"
    signal pickRequested()
    title: (I18n.locale, I18n.t("pages.profile.actions.photo_title"))

    Column {
        width: parent.width
        spacing: Theme.space4

        Avatar {
            anchors.horizontalCenter: parent.horizontalCenter
            size: 8 * Theme.rem
            url: Profile.avatarUrl
            name: Profile.userName
            surround: Theme.surfaceRaised
        }
        Button {
            objectName: "pickFileButton"
            width: parent.width
            variant: "primary"
            enabled: !Profile.isSavingAvatar
            text: (I18n.locale, I18n.t("pages.profile.actions.pick_file"))
            onClicked: dialog.pickRequested()
            Spinner {
                anchors { right: parent.right; rightMargin: Theme.space3; verticalCenter: parent.verticalCenter }
                visible: Profile.isSavingAvatar
                size: 16
            }
        }
        Button {
            objectName: "removePhotoButton"
            width: parent.width
            visible: Profile.avatarUrl !== ""
            variant: "ghost"
            enabled: !Profile.isSavingAvatar
            text: (I18n.locale, I18n.t("pages.profile.actions.remove_avatar"))
            onClicked: Profile.removeAvatar()
        }
        PlainText {
            objectName: "photoError"
            visible: Profile.avatarErrorKey !== ""
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: (I18n.locale, Profile.avatarErrorKey === "" ? "" : I18n.t(Profile.avatarErrorKey))
            color: Theme.error
            font.pixelSize: Theme.fontSm
        }
    }
}
