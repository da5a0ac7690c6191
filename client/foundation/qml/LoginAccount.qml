pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation

// The signed-in account above a gate or the hand-off page: avatar and user name.
Column {
    spacing: Theme.space2
    visible: Session.hasUser

    Avatar {
        anchors.horizontalCenter: parent.horizontalCenter
        size: 64
        url: Session.avatarUrl
        name: Session.userName
    }
    LoginText { text: Session.userName }
}
