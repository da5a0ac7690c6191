/*
 * Writes the SVG path of a trigger and its attached panel as one closed outline. The origin is the
 * trigger's top left corner, and the outline runs clockwise from its left edge. As the open height
 * grows, the panel first drops at the trigger's width and then widens to its own. All geometry is
 * worked out for a panel below; PathWriter mirrors the y values for one above.
 */
#include "AttachedPanelPath.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace zefo {

namespace {

QString num(double v) {
    const double rounded = std::round(v * 100.0) / 100.0;
    // The zero test turns -0 into 0, and the expression strips trailing zeros: "12.50" becomes
    // "12.5" and "10.00" becomes "10".
    return QString::number(rounded == 0 ? 0.0 : rounded, 'f', 2)
        .remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

class PathWriter {
public:
    PathWriter(bool up, double flipAround)
        : up_(up)
        , flip_(flipAround) {}
    void move(double x, double y) { parts_ << QStringLiteral("M%1 %2").arg(num(x), num(Y(y))); }
    void line(double x, double y) { parts_ << QStringLiteral("L%1 %2").arg(num(x), num(Y(y))); }
    // A quarter arc; `outward` is a convex corner (clockwise in screen space).
    void arc(double r, double x, double y, bool convex) {
        // A radius this small would print as about 0, so the corner becomes a plain line to the
        // same end point.
        if (r <= 0.005) {
            line(x, y);
            return;
        }
        // Mirroring vertically flips the turning direction.
        const int sweep = (convex != up_) ? 1 : 0;
        parts_
            << QStringLiteral("A%1 %1 0 0 %2 %3 %4").arg(num(r)).arg(sweep).arg(num(x), num(Y(y)));
    }
    QString text() const { return parts_.join(QLatin1Char(' ')) + QStringLiteral(" Z"); }

private:
    // With a trigger 40 high, a panel bottom at 140 maps to -100, above the trigger, while the
    // trigger's edges 0 and 40 swap.
    double Y(double y) const { return up_ ? flip_ - y : y; }
    bool up_;
    double flip_;
    QStringList parts_;
};

} // namespace

double shownExtraWidth(double extra, double openHeight, double radius) {
    if (extra <= 0)
        return 0;
    if (radius <= 0)
        return openHeight > 0 ? extra : 0;
    // No widening until the height passes one radius, all of it at two: radius 10, height 15 and
    // extra 40 give 0.5 and so 20.
    const double progress = std::clamp((openHeight - radius) / radius, 0.0, 1.0);
    return extra * progress;
}

QString attachedPanelPath(const AttachedPanelGeometry& g) {
    const double tw = g.triggerWidth;
    const double th = g.triggerHeight;
    // Limited to half of each side so that opposite corners cannot overlap.
    const double r = std::min({g.radius, tw / 2, th / 2});
    const double h = std::max(0.0, g.openHeight);
    // Drawn with the panel below; "up" mirrors around the trigger's own middle line.
    PathWriter p(g.up, th);

    // Closed: the outline is just the trigger's rounded rectangle.
    if (h < 0.005) {
        p.move(0, r);
        p.arc(r, r, 0, true);
        p.line(tw - r, 0);
        p.arc(r, tw, r, true);
        p.line(tw, th - r);
        p.arc(r, tw - r, th, true);
        p.line(r, th);
        p.arc(r, 0, th - r, true);
        return p.text();
    }

    // A panel narrower than the trigger gets no extra, so it is drawn at the trigger's width.
    const double extra = shownExtraWidth(std::max(0.0, g.panelWidth - tw), h, r);
    double leftExtra = 0;
    double rightExtra = 0;
    if (g.align == QLatin1String("right"))
        leftExtra = extra;
    else if (g.align == QLatin1String("center"))
        leftExtra = rightExtra = extra / 2;
    else
        rightExtra = extra;

    const double bottomRadius = std::min(g.panelRadius, h / 2);
    // The concave join between trigger and panel takes at most half the overhang and stays above
    // the bottom corner.
    const auto fillet = [&](double side) {
        return std::max(0.0, std::min({r, side / 2, h - bottomRadius}));
    };
    // Gets what the fillet leaves of the overhang: with side 10, r 8, panel radius 12 and height
    // 100, the fillet is 5 and this corner 5, which together fill the side exactly.
    const auto topCorner = [&](double side, double f) {
        return std::max(0.0, std::min({g.panelRadius, side - f, h / 2}));
    };
    const double right = tw + rightExtra;
    const double left = -leftExtra;
    const double bottom = th + h;

    p.move(0, r);
    p.arc(r, r, 0, true);
    p.line(tw - r, 0);
    p.arc(r, tw, r, true);
    // Without an overhang here, the trigger's edge runs straight down into the panel's.
    if (rightExtra > 0.005) {
        const double f = fillet(rightExtra);
        const double c = topCorner(rightExtra, f);
        p.line(tw, th - f);
        p.arc(f, tw + f, th, false);
        p.line(right - c, th);
        p.arc(c, right, th + c, true);
    }
    p.line(right, bottom - bottomRadius);
    p.arc(bottomRadius, right - bottomRadius, bottom, true);
    p.line(left + bottomRadius, bottom);
    p.arc(bottomRadius, left, bottom - bottomRadius, true);
    // The left side mirrors the right in reverse order, since the outline now climbs: outer corner
    // first, then the fillet.
    if (leftExtra > 0.005) {
        const double f = fillet(leftExtra);
        const double c = topCorner(leftExtra, f);
        p.line(left, th + c);
        p.arc(c, left + c, th, true);
        p.line(-f, th);
        p.arc(f, 0, th - f, false);
    }
    // The closing Z draws the last straight stretch of the left edge up to the start at (0, r).
    return p.text();
}

} // namespace zefo
