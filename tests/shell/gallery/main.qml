import QtQuick
import Zefo.Foundation
import Zefo.TestSupport

// The client's root for a signed-in administrator; "narrow" as the second argument gives a
// window below the narrow-layout breakpoint.
Window {
    width: Qt.application.arguments[2] === "narrow" ? 720 : 1100
    height: 700
    visible: true
    flags: Qt.Window | Qt.FramelessWindowHint
    ClientRoot { anchors.fill: parent }
    Component.onCompleted: {
        TestShell.setAccount(true, "admin", "Alice")
        TestShell.reportCheck("up_to_date")
        Navigation.route("/library")
    }
}
