/*
 * Turns a key press into a player call and returns whether the key was used. The steps are added
 * to the state's values without range checks, because seekTo and setVolume clamp what they get.
 */
#include "PlayerShortcuts.h"

#include "PlayerStore.h"

namespace zefo {

bool PlayerShortcuts::handleKey(int key, Qt::KeyboardModifiers modifiers, bool editableFocus) {
    if (modifiers.testFlag(Qt::AltModifier) || editableFocus || !player_.state().track)
        return false;
    // Qt reports the Command key of macOS as Control.
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    const PlayerState& s = player_.state();
    switch (key) {
    case Qt::Key_Space:
        player_.togglePlay();
        return true;
    case Qt::Key_Right:
        if (ctrl)
            player_.nextTrack();
        else
            player_.seekTo(s.positionSeconds + kSeekStepSeconds);
        return true;
    case Qt::Key_Left:
        // With Ctrl, a track more than 3 s in restarts instead of giving way to the previous one.
        // Without it, a step back from 3 s asks for −2 and lands at 0.
        if (ctrl)
            player_.previousTrack();
        else
            player_.seekTo(s.positionSeconds - kSeekStepSeconds);
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (!ctrl)
            return false;
        // From the stored volume even while muted; setVolume unmutes a positive result.
        player_.setVolume(s.volume + (key == Qt::Key_Up ? kVolumeStep : -kVolumeStep));
        return true;
    case Qt::Key_M:
        if (ctrl)
            return false;
        player_.toggleMute();
        return true;
    default:
        return false;
    }
}

} // namespace zefo
