#pragma once

#include "player/PlayerShortcuts.h"

#include <QObject>

class QQuickWindow;

namespace zefo::host {

// Feeds the main window's key presses to the player's shortcuts before the focused item
// sees them; a handled key goes no further.
class PlayerKeyFilter : public QObject {
    Q_OBJECT
public:
    PlayerKeyFilter(PlayerStore& player, QQuickWindow* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool editableHasFocus() const;

    PlayerShortcuts shortcuts_;
    QQuickWindow* window_;
};

} // namespace zefo::host
