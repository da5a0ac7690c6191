#include "WindowKeyFilter.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>

namespace zefo::host {

namespace {

// X11 and Wayland keycode of the key labelled M on a US layout (evdev 50 + 8): the mute key
// follows the physical key, so that it also works under another keyboard layout.
constexpr quint32 kPhysicalMKeycode = 58;

int physicalKey(const QKeyEvent& event) {
#ifdef Q_OS_LINUX
    if (event.nativeScanCode() == kPhysicalMKeycode)
        return Qt::Key_M;
#endif
    return event.key();
}

} // namespace

WindowKeyFilter::WindowKeyFilter(KeyHandler handler, QQuickWindow* window)
    : QObject(window)
    , handler_(std::move(handler))
    , window_(window) {
    window_->installEventFilter(this);
    // A key no item on the way took is delivered to the root item last.
    window_->contentItem()->installEventFilter(this);
}

bool WindowKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && watched == window_)
        return offerMouseButton(static_cast<QMouseEvent*>(event));
    if (event->type() != QEvent::KeyPress)
        return false;
    if (watched == window_->contentItem())
        return offer(event);
    // The window hands a key to no item at all while nothing has focus.
    if (watched == window_ && !window_->activeFocusItem())
        return offer(event);
    return false;
}

bool WindowKeyFilter::offer(QEvent* event) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (!handler_(physicalKey(*key), key->modifiers(), editableHasFocus()))
        return false;
    event->accept();
    return true;
}

bool WindowKeyFilter::offerMouseButton(QMouseEvent* event) {
    // The extra buttons mean the same anywhere in the window; no control uses them.
    const int key = event->button() == Qt::BackButton      ? Qt::Key_Back
                    : event->button() == Qt::ForwardButton ? Qt::Key_Forward
                                                           : 0;
    if (!key || !handler_(key, event->modifiers(), false))
        return false;
    event->accept();
    return true;
}

bool WindowKeyFilter::editableHasFocus() const {
    // Text fields, text areas and selection lists keep their own keys.
    const QQuickItem* item = window_->activeFocusItem();
    return item && (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit") ||
                    item->inherits("QQuickComboBox"));
}

} // namespace zefo::host
