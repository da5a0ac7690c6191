/*
 * Reduces a list to its playable tracks and carries the start row over to that shorter list before
 * both go to the player.
 */
#include "PlayTrackList.h"

#include "TrackPlayer.h"
#include "records/TrackForms.h"

namespace zefo {

QueueHandOff queueHandOff(const QList<Track>& list, int start) {
    QueueHandOff handOff;
    for (int i = 0; i < list.size(); ++i) {
        if (!list[i].streamUrl)
            continue;
        // The size before the append is this track's new index: with streams at rows 0 and 2 only,
        // start 2 becomes 1.
        if (i == start)
            handOff.start = int(handOff.tracks.size());
        handOff.tracks.append(shortPlayerCopy(list[i]));
    }
    return handOff;
}

void playTrackList(TrackPlayer& player, const QList<Track>& list, int start) {
    const QueueHandOff handOff = queueHandOff(list, start);
    player.playQueue(handOff.tracks, handOff.start);
}

} // namespace zefo
