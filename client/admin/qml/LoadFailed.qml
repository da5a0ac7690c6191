import QtQuick
import Zefo.Foundation

// A section's failed load: the message and a retry.
EmptyState {
    id: failed
    property string message: ""
    signal retry()

    objectName: "loadFailed"
    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
    title: (I18n.locale, I18n.t("admin.load_failed"))
    text: message
    action: Component {
        Button {
            objectName: "retryButton"
            size: "sm"
            text: (I18n.locale, I18n.t("admin.retry"))
            onClicked: failed.retry()
        }
    }
}
