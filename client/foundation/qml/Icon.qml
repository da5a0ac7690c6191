pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation

// One icon of the set by name. With a label it is announced as an image with that label;
// without one it is hidden from assistive technology.
IconImage {
    id: icon
    property real size: 24
    property string label: ""

    width: size
    height: size
    strokeWidth: 1.5
    color: Theme.text

    Accessible.role: Accessible.Graphic
    Accessible.name: label
    Accessible.ignored: label === ""
}
