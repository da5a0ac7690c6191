pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation

// The page of the current route, keyed by path: on a path change the old page leaves (to
// transparent, 6 px higher) before the new one enters (from transparent, 6 px lower), each in
// 0.2 s. Pages that are not built yet are drawn by the placeholder.
Item {
    id: host
    implicitHeight: loader.item ? Math.max(loader.item.implicitHeight, loader.item.height) : 0
    property string shownPath: ""

    function pageFor(path: string) {
        const view = ShellScreens.pageView(Navigation.screen)
        if (view.toString() !== "")
            loader.setSource(view)
        else
            loader.setSource(Qt.resolvedUrl("PlaceholderPage.qml"),
                             { titleKey: Navigation.pageTitleKey, fallbackTitle: path.substring(1) })
        shownPath = path
    }
    Component.onCompleted: pageFor(Navigation.path)

    Connections {
        target: Navigation
        function onPathChanged() {
            if (Theme.reducedMotion) {
                host.pageFor(Navigation.path)
                return
            }
            swap.restart()
        }
    }

    SequentialAnimation {
        id: swap
        ParallelAnimation {
            NumberAnimation { target: loader; property: "opacity"; to: 0; duration: Theme.base; easing.type: Easing.BezierSpline; easing.bezierCurve: Theme.easeOut }
            NumberAnimation { target: loader; property: "y"; to: -6; duration: Theme.base; easing.type: Easing.BezierSpline; easing.bezierCurve: Theme.easeOut }
        }
        ScriptAction { script: { host.pageFor(Navigation.path); loader.y = 6 } }
        ParallelAnimation {
            NumberAnimation { target: loader; property: "opacity"; to: 1; duration: Theme.base; easing.type: Easing.BezierSpline; easing.bezierCurve: Theme.easeOut }
            NumberAnimation { target: loader; property: "y"; to: 0; duration: Theme.base; easing.type: Easing.BezierSpline; easing.bezierCurve: Theme.easeOut }
        }
    }

    Loader {
        id: loader
        width: host.width
        onLoaded: item.width = Qt.binding(() => host.width)
    }
}
