#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>

namespace zefo::queue {

// How long a press must be held still before it turns into a drag, and how far it may move
// before it does so at once.
inline constexpr int kLongPressMs = 160;
inline constexpr double kStartDistance = 5;
// A pointer further than this outside the list's viewport drops nowhere.
inline constexpr double kOutsideMargin = 48;
// The band along the top and bottom edges that scrolls while a row is held in it, and the
// fastest step per frame.
inline constexpr double kAutoScrollBand = 32;
inline constexpr double kAutoScrollMaxStep = 10;
// The list asks for more wave tracks this close to its end.
inline constexpr double kExtendDistance = 96;
// The ghost's tilt: horizontal speed ±1600 px/s leans it ±7°.
inline constexpr double kTiltSpeed = 1600;
inline constexpr double kTiltDegrees = 7;
// From release until the order changes (or the row is back): the ghost's landing.
inline constexpr int kSettleMs = 200;

// A pending press becomes a drag once it has been held `elapsedMs` or has moved further than
// kStartDistance (straight-line) from where it went down.
bool dragStarts(int elapsedMs, QPointF press, QPointF now);

// The pointer lies more than kOutsideMargin outside `viewport` on some side.
bool pointerOutside(QPointF pointer, const QRectF& viewport);

// The movable row whose centre (top + rowHeight / 2) is nearest to `centreY`; on equal
// distances the earlier row wins. `fallback` when no row is movable.
int nearestMovableRow(const QList<double>& rowTops, const QList<bool>& movable, double rowHeight,
                      double centreY, int fallback);

// How far row `index` moves to make room while row `start` is held over row `target`: rows
// between them slide one `step` towards the start.
double roomShift(int index, int start, int target, double step);

// The scroll step of one frame for a pointer at `pointer` over a viewport (both in the same
// coordinates): negative (up) in the band under the top edge, positive (down) in the band
// above the bottom edge, 10 × how deep in the band (at most 1); 0 elsewhere, and whenever the
// pointer is not horizontally within the viewport.
double autoScrollStep(QPointF pointer, const QRectF& viewport);

// The ghost's lean for a horizontal speed in px/s, degrees, clamped to ±kTiltDegrees.
double tiltForSpeed(double pixelsPerSecond);

// The list is scrolled to within kExtendDistance of its end.
bool nearListEnd(double contentHeight, double scrollTop, double visibleHeight);

} // namespace zefo::queue
