#include "WindowKeyFilter.h"

#include <QKeyEvent>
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
}

bool WindowKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_ || event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    return handler_(physicalKey(*key), key->modifiers(), editableHasFocus());
}

bool WindowKeyFilter::editableHasFocus() const {
    // Text fields, text areas and selection lists keep their own keys.
    const QQuickItem* item = window_->activeFocusItem();
    return item && (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit") ||
                    item->inherits("QQuickComboBox"));
}

} // namespace zefo::host
