#pragma once

// The scroll of bench/ui, shared by the program under test and its reference: after the list
// has settled, each shown frame moves the list by one step, from the top to the bottom and
// back; then it prints how many frames were shown in how long, on one line of stdout:
//   frames <count> seconds <elapsed>
// and the program stays up, so that its memory can be read where the scroll left it.
#include <QElapsedTimer>
#include <QObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <cstdio>

namespace scrollbench {

class ScrollDriver : public QObject {
public:
    // `list` is a Flickable (a ListView); `step` is the distance of one frame in pixels.
    ScrollDriver(QQuickWindow* window, QQuickItem* list, double step)
        : QObject(window)
        , window_(window)
        , list_(list)
        , step_(step) {}

    // Starts after `settleMs`, so that start-up work is not counted.
    void start(int settleMs) {
        QTimer::singleShot(settleMs, this, [this] {
            connect(window_, &QQuickWindow::frameSwapped, this, &ScrollDriver::frameShown);
            timer_.start();
            advance();
        });
    }

private:
    double top() const { return list_->property("originY").toDouble(); }
    double bottom() const {
        return top() + list_->property("contentHeight").toDouble() - list_->height();
    }

    void frameShown() {
        ++frames_;
        advance();
    }

    void advance() {
        const double y = list_->property("contentY").toDouble();
        if (down_ && y >= bottom())
            down_ = false;
        if (!down_ && y <= top()) {
            if (frames_ > 0)
                return finish();
        }
        const double next = down_ ? std::min(y + step_, bottom()) : std::max(y - step_, top());
        list_->setProperty("contentY", next);
        window_->update();
    }

    void finish() {
        disconnect(window_, &QQuickWindow::frameSwapped, this, &ScrollDriver::frameShown);
        std::printf("frames %d seconds %.4f\n", frames_, double(timer_.nsecsElapsed()) / 1e9);
        std::fflush(stdout);
    }

    QQuickWindow* window_;
    QQuickItem* list_;
    double step_;
    bool down_ = true;
    int frames_ = 0;
    QElapsedTimer timer_;
};

} // namespace scrollbench
