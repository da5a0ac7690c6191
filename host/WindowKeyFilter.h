#pragma once

#include <QObject>
#include <functional>

class QQuickWindow;

namespace zefo::host {

// Hands the main window's key presses to the client before the focused item sees them; a
// key the client takes goes no further.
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
    bool editableHasFocus() const;

    KeyHandler handler_;
    QQuickWindow* window_;
};

} // namespace zefo::host
