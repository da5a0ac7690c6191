import QtQuick
import Qt.labs.platform as Desktop
import Zefo.Foundation
import Zefo.Catalogue
import Zefo.Account

// The profile screen: the listener's own page (with the photo dialog) or another listener's
// public page, then their top artists. `Profile` decides which and holds what is shown.
Item {
    id: page
    objectName: "profilePage"
    implicitHeight: column.implicitHeight
    Accessible.role: Accessible.Pane
    Accessible.name: (I18n.locale, I18n.t("pages.profile.title"))

    readonly property bool narrow: (Window.width > 0 ? Window.width : width) < 800
    readonly property bool publicFailure: !Profile.isOwn && Profile.hasError

    Column {
        id: column
        width: page.width
        spacing: Theme.space6

        ProfileHeader {
            width: column.width
            narrow: page.narrow
            onChangePhotoRequested: photoDialog.open()
        }

        EmptyState {
            objectName: "profileError"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: Profile.hasError
            icon: "user"
            title: (I18n.locale, Profile.errorMessage !== "" ? Profile.errorMessage : I18n.t(Profile.errorKey))
        }

        Column {
            width: column.width
            spacing: Theme.space5
            visible: !page.publicFailure

            SectionHeading {
                text: (I18n.locale, I18n.t("pages.profile.sections.top_artists"))
            }
            SkeletonArtistGrid {
                width: parent.width
                visible: Profile.topArtists.length === 0 && Profile.isLoading
                count: 5
            }
            EmptyState {
                objectName: "noTopArtists"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: Profile.topArtists.length === 0 && !Profile.isLoading
                title: (I18n.locale, I18n.t("pages.profile.stats.no_artists"))
            }
            ArtistCardGrid {
                objectName: "topArtists"
                width: parent.width
                visible: Profile.topArtists.length > 0
                cards: Profile.topArtists
            }
        }
    }

    ProfilePhotoDialog {
        id: photoDialog
        onPickRequested: picker.open()
    }

    // The desktop's own file picker, images only. Each pick is a new choice, so the same file
    // picked twice uploads twice.
    Desktop.FileDialog {
        id: picker
        title: (I18n.locale, I18n.t("pages.profile.actions.pick_file"))
        fileMode: Desktop.FileDialog.OpenFile
        nameFilters: ["Images (*.jpg *.jpeg *.png *.webp)"]
        onAccepted: Profile.changeAvatar(file)
    }

    Connections {
        target: Profile
        function onAvatarSaved() { photoDialog.close() }
    }
}
