/*
 * Translates player state into the properties and change signals that QML binds to. Most getters
 * read the store directly, so they are current at any moment; the two like values are cached,
 * because they combine the track, the likes and the session. Changes arrive through the store
 * subscriptions: playerChanged() compares old and new state and emits only for what differs, and
 * refreshLike() recomputes the cached pair. Actions go the other way, into the stores, and their
 * effects come back through the same subscriptions.
 */
#include "PlayerObject.h"

#include "PlayerViewRules.h"
#include "audio/LoadErrors.h"
#include "links/PerformerLinks.h"
#include "lists/TrackRowFields.h"
#include "player/PlayerStore.h"
#include "services/ServiceAccess.h"
#include "stores/LikesStore.h"

#include <QClipboard>
#include <QGuiApplication>

namespace zefo {

PlayerObject::PlayerObject(PlayerStore& player, LikesStore* likes, const ServiceAccess* access,
                           QObject* parent)
    : QObject(parent)
    , player_(player)
    , likes_(likes)
    , access_(access) {
    playerWatch_ = player_.subscribe(
        [this](const PlayerState& now, const PlayerState& prev) { playerChanged(now, prev); });
    if (likes_)
        likesWatch_ =
            likes_->subscribe([this](const LikesState&, const LikesState&) { refreshLike(); });
    // Both cached values start false, so a track that is already current needs this first
    // computation.
    refreshLike();
}

PlayerObject::~PlayerObject() = default;

void PlayerObject::playerChanged(const PlayerState& now, const PlayerState& prev) {
    if (now.track != prev.track) {
        emit trackChanged();
        // The like belongs to the track, so a new track can change it without any change in the
        // likes store.
        refreshLike();
    }
    if (now.isPlaying != prev.isPlaying)
        emit isPlayingChanged();
    if (now.isBuffering != prev.isBuffering)
        emit isBufferingChanged();
    // With the views hidden the change is only remembered as a flag. Fifty changes while hidden
    // cause no signal at all, then a single one from setViewsShown(true).
    if (now.positionSeconds != prev.positionSeconds) {
        if (viewsShown_)
            emit positionSecondsChanged();
        else
            positionHeld_ = true;
    }
    // volume, isMuted and shownVolume share this signal, so a change of either field has to raise
    // it.
    if (now.volume != prev.volume || now.isMuted != prev.isMuted)
        emit volumeChanged();
    if (now.isShuffled != prev.isShuffled)
        emit isShuffledChanged();
    if (now.repeatMode != prev.repeatMode)
        emit repeatModeChanged();
    if (now.isWave() != prev.isWave())
        emit isWaveChanged();
    if (now.error != prev.error)
        emit failureChanged();
}

void PlayerObject::setViewsShown(bool shown) {
    viewsShown_ = shown;
    // Without a held change nothing is emitted, so repeated calls with true are harmless. The flag
    // is cleared before the signal, so a handler that calls back in does not emit again.
    if (shown && positionHeld_) {
        positionHeld_ = false;
        emit positionSecondsChanged();
    }
}

void PlayerObject::refreshLike() {
    // The null and track checks come first, as isLiked() needs both a store and a track id. This
    // value does not depend on the session: a liked track shows as liked even when canLike is
    // false.
    const bool liked = likes_ && hasTrack() && likes_->isLiked(trackId());
    // An empty token counts as signed out. The token is read afresh on each track or likes change.
    const bool canLike = likes_ && access_ && !access_->token().isEmpty();
    if (liked == isLiked_ && canLike == canLike_)
        return;
    // Both values are stored before the one signal they share, so a handler never sees a new value
    // beside an old one.
    isLiked_ = liked;
    canLike_ = canLike;
    emit likeChanged();
}

bool PlayerObject::hasTrack() const {
    return player_.state().track.has_value();
}

QString PlayerObject::trackId() const {
    // Without a track the text getters return an empty string and the duration is 0, so the
    // optional is never dereferenced while empty.
    return hasTrack() ? player_.state().track->id : QString();
}

QString PlayerObject::title() const {
    return hasTrack() ? player_.state().track->title : QString();
}

QString PlayerObject::artist() const {
    return hasTrack() ? player_.state().track->artist : QString();
}

QString PlayerObject::album() const {
    return hasTrack() ? player_.state().track->album.value_or(QString()) : QString();
}

QString PlayerObject::coverUrl() const {
    return hasTrack() ? player_.state().track->coverUrl.value_or(QString()) : QString();
}

double PlayerObject::durationSeconds() const {
    return hasTrack() ? player_.state().track->durationSeconds : 0;
}

QString PlayerObject::titleAddress() const {
    if (!hasTrack())
        return {};
    const QString album = albumAddress();
    // Still empty when the track has neither an album address nor an artist address.
    return album.isEmpty() ? artistAddress() : album;
}

QList<PerformerLink> PlayerObject::artistLinks() const {
    return hasTrack() ? trackArtistLinks(*player_.state().track) : QList<PerformerLink>();
}

QString PlayerObject::albumAddress() const {
    return hasTrack() ? trackAlbumAddress(*player_.state().track) : QString();
}

QString PlayerObject::artistAddress() const {
    return hasTrack() ? trackFirstArtistAddress(*player_.state().track) : QString();
}

QString PlayerObject::copyText() const {
    return hasTrack() ? trackCopyText(*player_.state().track) : QString();
}

bool PlayerObject::isPlaying() const {
    return player_.state().isPlaying;
}

bool PlayerObject::isBuffering() const {
    return player_.state().isBuffering;
}

double PlayerObject::positionSeconds() const {
    return player_.state().positionSeconds;
}

double PlayerObject::volume() const {
    return player_.state().volume;
}

bool PlayerObject::isMuted() const {
    return player_.state().isMuted;
}

double PlayerObject::shownVolume() const {
    // The store keeps its volume under mute: at 0.6 and muted this gives 0, while volume() still
    // says 0.6.
    return isMuted() ? 0 : volume();
}

bool PlayerObject::isShuffled() const {
    return player_.state().isShuffled;
}

RepeatMode::Value PlayerObject::repeatMode() const {
    return player_.state().repeatMode;
}

bool PlayerObject::isWave() const {
    return player_.state().isWave();
}

bool PlayerObject::isLiked() const {
    return isLiked_;
}

bool PlayerObject::canLike() const {
    return canLike_;
}

void PlayerObject::togglePlay() {
    // Like the other actions, this emits nothing itself; signals follow from playerChanged() if
    // the state really changes.
    player_.togglePlay();
}

void PlayerObject::nextTrack() {
    player_.nextTrack();
}

void PlayerObject::previousTrack() {
    player_.previousTrack();
}

void PlayerObject::toggleShuffle() {
    player_.toggleShuffle();
}

void PlayerObject::cycleRepeat() {
    player_.cycleRepeat();
}

void PlayerObject::seekTo(double seconds) {
    player_.seekTo(seconds);
}

void PlayerObject::setVolume(double value) {
    player_.setVolume(value);
}

void PlayerObject::toggleMute() {
    player_.toggleMute();
}

void PlayerObject::wheelVolume(int angleDelta) {
    // A zero turn must not reach the store: while muted the rule below would return 0, and that
    // would overwrite the kept volume.
    if (angleDelta == 0)
        return;
    const PlayerState& s = player_.state();
    // A muted player counts from 0, so one notch up at a kept volume of 0.6 sets 0.02, not 0.62.
    player_.setVolume(playerviews::wheelVolume(s.volume, s.isMuted, angleDelta));
}

void PlayerObject::toggleLike() {
    // Checks the cached canLike_, so the action is allowed exactly when the views show it as
    // allowed. The new like state arrives through likesWatch_.
    if (likes_ && canLike_ && hasTrack())
        likes_->toggle(*player_.state().track);
}

void PlayerObject::copyTitle() {
    if (!hasTrack())
        return;
    // Without a GUI application there is no clipboard to write to.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::clipboard()->setText(copyText());
}

QString PlayerObject::failureKey() const {
    return failureCatalogKey(failureMessage());
}

QString PlayerObject::failureMessage() const {
    return player_.state().error.value_or(QString());
}

} // namespace zefo
