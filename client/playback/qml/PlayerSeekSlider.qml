import QtQuick
import Zefo.Foundation
import Zefo.Playback

// The seek slider of the current track: moves a preview while dragged and seeks on release;
// arrow keys step by 5 seconds.
Slider {
    value: SliderMath.seekValue(Player.positionSeconds, Player.durationSeconds)
    step: SliderMath.seekStep(Player.durationSeconds)
    commitOnRelease: true
    label: I18n.locale, I18n.t("player.seek")
    valueText: SliderMath.seekValueText(Player.positionSeconds, Player.durationSeconds)
    onCommitted: (fraction) => Player.seekTo(fraction * Player.durationSeconds)
}
