pragma ComponentBehavior: Bound
import QtQuick

// Thin grab strips along the frameless window's edges and corners.
Item {
    id: edges
    readonly property int grip: 5

    component Edge: MouseArea {
        required property int edgesToMove
        onPressed: edges.Window.window.startSystemResize(edgesToMove)
    }

    Edge { edgesToMove: Qt.LeftEdge; cursorShape: Qt.SizeHorCursor
           anchors { left: parent.left; top: parent.top; bottom: parent.bottom } width: edges.grip }
    Edge { edgesToMove: Qt.RightEdge; cursorShape: Qt.SizeHorCursor
           anchors { right: parent.right; top: parent.top; bottom: parent.bottom } width: edges.grip }
    Edge { edgesToMove: Qt.TopEdge; cursorShape: Qt.SizeVerCursor
           anchors { left: parent.left; right: parent.right; top: parent.top } height: edges.grip }
    Edge { edgesToMove: Qt.BottomEdge; cursorShape: Qt.SizeVerCursor
           anchors { left: parent.left; right: parent.right; bottom: parent.bottom } height: edges.grip }
    Edge { edgesToMove: Qt.LeftEdge | Qt.TopEdge; cursorShape: Qt.SizeFDiagCursor
           anchors { left: parent.left; top: parent.top } width: edges.grip * 2; height: width }
    Edge { edgesToMove: Qt.RightEdge | Qt.BottomEdge; cursorShape: Qt.SizeFDiagCursor
           anchors { right: parent.right; bottom: parent.bottom } width: edges.grip * 2; height: width }
    Edge { edgesToMove: Qt.RightEdge | Qt.TopEdge; cursorShape: Qt.SizeBDiagCursor
           anchors { right: parent.right; top: parent.top } width: edges.grip * 2; height: width }
    Edge { edgesToMove: Qt.LeftEdge | Qt.BottomEdge; cursorShape: Qt.SizeBDiagCursor
           anchors { left: parent.left; bottom: parent.bottom } width: edges.grip * 2; height: width }
}
