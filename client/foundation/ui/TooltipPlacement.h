#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace zefo {

struct TooltipPlacement {
    QPointF position; // top-left corner, whole pixels
    bool below = false;
};

// Centred above the target with an 8 px gap; below it when the top would come within 8 px of
// the window top; horizontally at least 8 px inside the window.
TooltipPlacement placeTooltip(const QRectF& target, const QSizeF& tip, const QSizeF& window);

} // namespace zefo
