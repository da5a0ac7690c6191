#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace zefo {

// The thin thumb of a scroll area, in pixels along the viewport's height.
struct ScrollThumb {
    bool shown = false; // false when the content fits
    double track = 0;   // the thumb's travel: the visible height less an inset at each end
    double length = 0;
    double offset = 0; // from the start of the track

    bool operator==(const ScrollThumb&) const = default;
};

namespace scrollarea {

inline constexpr double kInset = 4;
inline constexpr double kMinThumb = 24;
// How long the thumb stays after a scroll.
inline constexpr int kShowAfterScrollMs = 900;

// No thumb when the content fits (content ≤ visible + 1 px); otherwise the track is the
// visible height less 2 × kInset, the thumb is visible / content of it (at least kMinThumb)
// and sits where the scroll top is in the content's scroll range.
ScrollThumb thumb(double contentHeight, double visibleHeight, double scrollTop);

// Dragging the thumb by `distance` px from a press at `pressTop` scrolls the content this far,
// clamped to its scroll range.
double draggedTop(double pressTop, double distance, double contentHeight, double visibleHeight);

} // namespace scrollarea

// The same geometry for the QML scroll area: `ScrollAreaMath.thumbOffset(...)`.
class ScrollAreaMath : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int showAfterScrollMs READ showAfterScrollMs CONSTANT)
    Q_PROPERTY(double inset READ inset CONSTANT)
public:
    using QObject::QObject;
    static int showAfterScrollMs() { return scrollarea::kShowAfterScrollMs; }
    static double inset() { return scrollarea::kInset; }
    Q_INVOKABLE bool thumbShown(double content, double visible) const {
        return scrollarea::thumb(content, visible, 0).shown;
    }
    Q_INVOKABLE double thumbLength(double content, double visible) const {
        return scrollarea::thumb(content, visible, 0).length;
    }
    Q_INVOKABLE double thumbOffset(double content, double visible, double top) const {
        return scrollarea::thumb(content, visible, top).offset;
    }
    Q_INVOKABLE double draggedTop(double pressTop, double distance, double content,
                                  double visible) const {
        return scrollarea::draggedTop(pressTop, distance, content, visible);
    }
};

} // namespace zefo
