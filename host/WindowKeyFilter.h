#pragma once

#include <QObject>
#include <functional>

class QMouseEvent;
class QQuickWindow;

namespace zefo::host {

// Hands the client the main window's key presses that no focused control took: the focused
// item and its parents see a key first (a slider its arrows, a button its Space), and what
// reaches the root unaccepted, or arrives with nothing focused, goes to the client. The
// mouse's back and forward buttons come to the client as the keys Back and Forward.
class WindowKeyFilter : public QObject {
    Q_OBJECT
public:
    // True when the client took the key.
    using KeyHandler =
        std::function<bool(int key, Qt::KeyboardModifiers modifiers, bool editableHasFocus)>;

    WindowKeyFilter(KeyHandler handler, QQuickWindow* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool offer(QEvent* event);
    bool offerMouseButton(QMouseEvent* event);
    bool editableHasFocus() const;

    KeyHandler handler_;
    QQuickWindow* window_;
};

} // namespace zefo::host
