pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation
import Zefo.Catalogue

// What a detail page shows before its page proper: signed out or failed, only a message;
// otherwise (loading, or nothing to load yet) the header's skeleton over placeholder rows.
Item {
    id: states
    property int view: PageView.Loading
    property bool roundCover: false
    property int placeholderRows: 8

    readonly property bool showsMessage: view === PageView.SignedOut || view === PageView.Failed
    implicitHeight: showsMessage ? message.implicitHeight + 2 * Theme.space7 : skeleton.implicitHeight

    EmptyState {
        id: message
        objectName: "pageMessage"
        visible: states.showsMessage
        anchors.horizontalCenter: parent.horizontalCenter
        y: Theme.space7
        title: (I18n.locale, I18n.t(states.view === PageView.SignedOut ? "pages.ytmusic.sign_in"
                                                                        : "pages.ytmusic.load_failed"))
    }
    Column {
        id: skeleton
        objectName: "pageSkeleton"
        visible: !states.showsMessage
        width: states.width
        spacing: Theme.space7
        PageHeaderSkeleton {
            width: parent.width
            roundCover: states.roundCover
        }
        SkeletonTrackRows {
            width: parent.width
            count: states.placeholderRows
        }
    }
}
