#pragma once

#include <qnamespace.h>

namespace zefo {

class PlayerStore;

// The player's keyboard shortcuts on the main window:
//   Space         play / pause (with or without Ctrl)
//   Right / Left  5 s forward / back; with Ctrl the next / previous track
//   Ctrl+Up/Down  volume ± 0.02 from the stored volume (a positive result unmutes)
//   M             mute / unmute (not with Ctrl)
// Keys are ignored while Alt is held, while an editable element has the focus, and when no
// track is current.
class PlayerShortcuts {
public:
    static constexpr double kSeekStepSeconds = 5;
    static constexpr double kVolumeStep = 0.02;

    explicit PlayerShortcuts(PlayerStore& player)
        : player_(player) {}

    // Acts on one key press; false when the key is not a shortcut here and should pass on.
    bool handleKey(int key, Qt::KeyboardModifiers modifiers, bool editableFocus);

private:
    PlayerStore& player_;
};

} // namespace zefo
