import QtQuick
import QtQuick.Shapes
import Zefo.Foundation

// The outline of an AttachedPanel and its trigger as one shape, filled with the panel's
// surface or, with `blend`, a gradient from the attach colour down to the end colour.
Shape {
    id: outline
    property AttachedPanel panel
    width: panel ? panel.width : 0
    height: panel ? panel.height : 0

    ShapePath {
        strokeColor: outline.panel ? outline.panel.stroke : "transparent"
        strokeWidth: 1
        fillColor: outline.panel && !outline.panel.blend ? outline.panel.surface : "transparent"
        fillGradient: outline.panel && outline.panel.blend ? blendGradient : null
        PathSvg {
            // The 1 px stroke sits 0.5 px inside the outline.
            path: outline.panel ? AttachedPanelShape.path(outline.panel.width - 1, outline.panel.height - 1,
                                                          outline.panel.radius - 0.5, outline.panel.panelWidth - 1,
                                                          outline.panel.openHeight, outline.panel.panelRadius - 0.5,
                                                          outline.panel.align, outline.panel.up)
                                : ""
        }
    }
    transform: Translate { x: 0.5; y: 0.5 }
    LinearGradient {
        id: blendGradient
        x1: 0; y1: outline.panel && outline.panel.up ? 0 : outline.height
        x2: 0; y2: outline.panel && outline.panel.up ? -44 : outline.height + 44
        GradientStop { position: 0; color: outline.panel ? outline.panel.attachColor : "transparent" }
        GradientStop { position: 1; color: outline.panel ? outline.panel.endColor : "transparent" }
    }
}
