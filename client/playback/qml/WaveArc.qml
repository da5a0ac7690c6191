import QtQuick
import Zefo.Foundation

// One ring of the wave hero: a thick arc over the top half of an ellipse filling the item,
// painted for the item's present size so it stays sharp at any scale.
Canvas {
    id: arc
    property real strength: 1 // 0 … 1: how bright this ring is drawn
    property color tint: Theme.accent

    renderStrategy: Canvas.Cooperative
    onWidthChanged: requestPaint()
    onHeightChanged: requestPaint()
    onStrengthChanged: requestPaint()
    Accessible.ignored: true

    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        const line = Math.max(2, width * 0.035)
        const rx = width / 2 - line / 2
        const ry = height - line / 2
        const gradient = ctx.createLinearGradient(0, 0, 0, height)
        gradient.addColorStop(0, Qt.rgba(tint.r, tint.g, tint.b, 0.9 * strength))
        gradient.addColorStop(1, Qt.rgba(tint.r, tint.g, tint.b, 0))
        ctx.strokeStyle = gradient
        ctx.lineWidth = line
        ctx.lineCap = "round"
        ctx.beginPath()
        // The upper half of the ellipse centred on the bottom edge.
        ctx.save()
        ctx.translate(width / 2, height)
        ctx.scale(rx, ry)
        ctx.arc(0, 0, 1, Math.PI, 2 * Math.PI, false)
        ctx.restore()
        ctx.stroke()
    }
}
