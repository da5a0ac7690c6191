import QtQuick
import Zefo.Foundation
import Zefo.Playback

// Likes or unlikes the current track; highlighted while liked, disabled without a session.
IconButton {
    objectName: "likeButton"
    icon: Player.isLiked ? "like-filled" : "like"
    highlighted: Player.isLiked
    enabled: Player.canLike
    label: I18n.locale, I18n.t("player.like")
    onClicked: Player.toggleLike()
}
