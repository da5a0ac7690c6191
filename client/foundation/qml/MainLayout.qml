pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation

// The main layout, back to front: the header fade, the page (at most 80 rem wide, centred,
// with room for the player bar), the top bar with its drag region, in the narrow layout the
// bottom navigation, and the player's layer (bar and full-screen player) when the playback
// side has registered it, and the update banner. The player publishes its bar's height in `playerBarHeight`.
Item {
    id: layout
    readonly property bool narrow: Platform.isNarrow(width)
    readonly property real topInset: Theme.gutter + Theme.heightTopBar + Theme.space6
    readonly property real defaultPlayerBarHeight: 4.5 * Theme.rem
    property real playerBarHeight: defaultPlayerBarHeight
    readonly property real playerRoom: playerBarHeight + 1.5 * Theme.rem

    Flickable {
        id: scroller
        objectName: "pageScroller"
        anchors.fill: parent
        contentWidth: width
        contentHeight: layout.topInset + page.implicitHeight + layout.playerRoom
                       + (layout.narrow ? bottomNav.height : 0)
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        PageHost {
            id: page
            objectName: "pageHost"
            x: Math.round((scroller.width - width) / 2)
            y: layout.topInset
            width: Math.min(80 * Theme.rem, scroller.width - 2 * Theme.gutter)
        }
    }
    // Every change of path starts the new page at the top.
    Connections {
        target: Navigation
        function onPathChanged() { scroller.contentY = 0 }
    }
    KeepFocusInView {
        flickable: scroller
        topInset: layout.topInset
        bottomInset: layout.playerRoom + (layout.narrow ? bottomNav.height : 0)
    }

    // The header fade behind the top bar: page background, opaque to 45 %, 70 % at 70 %,
    // clear at the bottom; it fades in over the first 64 px of scroll.
    Rectangle {
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: Theme.gutter + Theme.heightTopBar + Theme.space7
        visible: !layout.narrow
        opacity: Math.min(1, Math.max(0, scroller.contentY / 64))
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.background }
            GradientStop { position: 0.45; color: Theme.background }
            GradientStop { position: 0.7; color: Theme.tint(Theme.background, 0.7) }
            GradientStop { position: 1; color: Theme.tint(Theme.background, 0) }
        }
    }

    // With window chrome the drag region reaches the window's top and side edges and 1 rem
    // below the bar.
    DragRegion {
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: Theme.gutter + Theme.heightTopBar + Theme.space4
        visible: Platform.windowChrome
    }
    TopBar {
        id: topBar
        z: Theme.zSticky
        narrow: layout.narrow
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: Theme.gutter }
    }

    NotRememberedNotice {
        z: Theme.zSticky
        maximumWidth: Math.min(40 * Theme.rem, layout.width - 2 * Theme.gutter)
        anchors { horizontalCenter: parent.horizontalCenter; top: topBar.bottom; topMargin: Theme.space3 }
    }

    BottomNav {
        id: bottomNav
        visible: layout.narrow
        z: Theme.zSticky
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        Rectangle {
            anchors.fill: parent
            z: -1
            color: Theme.background
        }
    }

    Loader {
        id: playerLayer
        objectName: "playerLayer"
        anchors.fill: parent
        z: Theme.zOverlay
        source: ShellScreens.playerLayerView()
        onLoaded: {
            item.shell = layout
            item.bottomInset = Qt.binding(() => layout.narrow ? bottomNav.height : 0)
        }
        Connections {
            target: ShellScreens
            function onViewsChanged() { playerLayer.source = ShellScreens.playerLayerView() }
        }
    }

    // The update banner, above the player bar in the bottom right corner.
    UpdateBanner {
        z: Theme.zOverlay + 1
        anchors {
            right: parent.right
            rightMargin: Theme.gutter
            bottom: parent.bottom
            bottomMargin: layout.playerRoom + (layout.narrow ? bottomNav.height : 0)
        }
    }
}
