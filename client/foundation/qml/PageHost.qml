pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation

// The page of the current route, keyed by path: on a path change the old page leaves (to
// transparent, 6 px higher) before the new one enters (from transparent, 6 px lower), each in
// 0.2 s. Pages that are not built yet are drawn by the placeholder.
//
// The new page is built, hidden, while the old one leaves (its data is already on the way:
// the page's store follows the route), so it enters the moment the old one is gone instead
// of being built only then. Two loaders take turns: `shown` holds the page on screen,
// `incoming` the page being built.
Item {
    id: host
    implicitHeight: shown.item ? Math.max(shown.item.implicitHeight, shown.item.height) : 0

    property PageLoader shown: first
    property PageLoader incoming: second
    // The old page has left and the new one may enter as soon as it is built.
    property bool awaitingEntry: false

    component PageLoader: Loader {
        width: host.width
        visible: false
        onLoaded: item.width = Qt.binding(() => host.width)
        onStatusChanged: host.enterWhenReady()
    }
    PageLoader { id: first }
    PageLoader { id: second }

    // Starts building the page of `path` in the incoming loader; in steps between frames
    // unless `now`.
    function build(path: string, now: bool) {
        incoming.visible = false
        incoming.asynchronous = !now
        const view = ShellScreens.pageView(Navigation.screen)
        if (view.toString() !== "")
            incoming.setSource(view)
        else
            incoming.setSource(Qt.resolvedUrl("PlaceholderPage.qml"),
                               { titleKey: Navigation.pageTitleKey, fallbackTitle: path.substring(1) })
    }

    // The incoming page takes the shown one's place once it is built and the old one has left.
    function enterWhenReady() {
        if (!awaitingEntry || (incoming.status !== Loader.Ready && incoming.status !== Loader.Error))
            return
        awaitingEntry = false
        const leaving = shown
        shown = incoming
        incoming = leaving
        leaving.visible = false
        leaving.source = ""
        shown.opacity = Theme.reducedMotion ? 1 : 0
        shown.y = Theme.reducedMotion ? 0 : 6
        shown.visible = true
        if (Theme.reducedMotion)
            Qt.callLater(host.collect)
        else
            entering.restart()
    }

    // The page that left is gone, but what its scripts held is freed only when the script
    // engine collects; left to itself it waits for allocation pressure, and memory grows with
    // every page opened. A collection takes about 2 ms, once the new page is in.
    function collect() {
        gc()
    }

    Component.onCompleted: {
        build(Navigation.path, true)
        awaitingEntry = true
        enterWhenReady()
        entering.complete() // the first page is there from the start
    }

    Connections {
        target: Navigation
        function onPathChanged() {
            entering.stop()
            // Once the old page has left, the newest path enters as soon as it is built.
            const gone = Theme.reducedMotion || host.awaitingEntry
            host.awaitingEntry = false
            host.build(Navigation.path, Theme.reducedMotion)
            if (gone) {
                host.awaitingEntry = true
                host.enterWhenReady()
            } else if (!leaving.running) {
                leaving.restart()
            }
        }
    }

    ParallelAnimation {
        id: leaving
        NumberAnimation { target: host.shown; property: "opacity"; to: 0; duration: Theme.base; easing.type: Easing.BezierSpline; easing.bezierCurve: Theme.easeOut }
        NumberAnimation { target: host.shown; property: "y"; to: -6; duration: Theme.base; easing.type: Easing.BezierSpline; easing.bezierCurve: Theme.easeOut }
        onFinished: {
            host.awaitingEntry = true
            host.enterWhenReady()
        }
    }
    ParallelAnimation {
        id: entering
        onFinished: host.collect()
        NumberAnimation { target: host.shown; property: "opacity"; to: 1; duration: Theme.base; easing.type: Easing.BezierSpline; easing.bezierCurve: Theme.easeOut }
        NumberAnimation { target: host.shown; property: "y"; to: 0; duration: Theme.base; easing.type: Easing.BezierSpline; easing.bezierCurve: Theme.easeOut }
    }
}
