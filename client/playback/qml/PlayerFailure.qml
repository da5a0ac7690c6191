pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation
import Zefo.Playback

// Why playback stopped, in the user's language, where the artist line stands: the player's
// own texts come from the catalogs, a service's message is shown as it came. Hidden while
// there is nothing to say.
PlainText {
    readonly property string message: Player.failureKey !== ""
                                      ? (I18n.locale, I18n.t(Player.failureKey))
                                      : Player.failureMessage
    objectName: "playerFailure"
    visible: message !== ""
    text: message
    color: Theme.error
    elide: Text.ElideRight
    maximumLineCount: 1
    Accessible.role: Accessible.AlertMessage
}
