/*
 * Publishes the player on D-Bus and turns pushed state into the signals that desktop clients
 * follow. Each setter compares the new value with the stored one, stores it, then announces the
 * properties affected, so the announced map is built from current fields. Position is handled
 * apart: ordinary progress is silent, and a jump against the elapsed clock goes out as Seeked. If
 * registration failed, the setters still keep state but announce() sends nothing.
 */
#include "MprisControls.h"

#include "MprisAdaptors.h"

#include <QDBusMessage>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace zefo {

namespace {

const QString kPlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");
// A jump of the position by more than this against the clock is announced as a seek.
constexpr double kSeekThresholdSeconds = 1.5;

} // namespace

MprisControls::MprisControls(QDBusConnection bus, const QString& name, QObject* parent)
    : QObject(parent)
    , bus_(std::move(bus))
    , serviceName_(QStringLiteral("org.mpris.MediaPlayer2.") + name) {
    // The adaptors belong to root_ and are attached before it is registered, so they are in place
    // once clients can reach the object.
    new MprisRootAdaptor(&root_);
    player_ = new MprisPlayerAdaptor(*this, &root_);
    // The object goes up before the name, so a client that sees the name appear finds something
    // behind it. A failed step skips the later ones and leaves registered_ false.
    registered_ = bus_.isConnected() && bus_.registerObject(kObjectPath, &root_) &&
                  bus_.registerService(serviceName_);
}

MprisControls::~MprisControls() {
    if (registered_) {
        bus_.unregisterService(serviceName_);
        bus_.unregisterObject(kObjectPath);
    }
}

void MprisControls::setActions(MediaActions actions) {
    actions_ = std::move(actions);
}

void MprisControls::setMetadata(const std::optional<MediaMetadata>& nowPlaying) {
    if (nowPlaying == nowPlaying_)
        return;
    // Read before the assignment below, which would otherwise hide whether a track appeared or
    // vanished. A change from one track to another sends Metadata alone.
    const bool hadTrack = nowPlaying_.has_value();
    nowPlaying_ = nowPlaying;
    QVariantMap changed{{QStringLiteral("Metadata"), metadataMap()}};
    if (hadTrack != nowPlaying_.has_value())
        changed.insert(QStringLiteral("PlaybackStatus"), player_->playbackStatus());
    announce(changed);
}

void MprisControls::setPlaying(bool playing) {
    if (playing == playing_)
        return;
    playing_ = playing;
    // Restarting the clock keeps paused time out of the expected position once playback resumes.
    if (position_)
        sincePosition_.restart();
    announce({{QStringLiteral("PlaybackStatus"), player_->playbackStatus()}});
}

void MprisControls::setPositionState(const std::optional<PositionState>& position) {
    const std::optional<PositionState> before = position_;
    // Where playback should be by now: last reported at 10 s with rate 1 and 0.5 s elapsed gives
    // 10.5. While paused it stays at the reported position.
    double expected = before ? before->positionSeconds : 0;
    if (before && playing_ && sincePosition_.isValid())
        expected += sincePosition_.elapsed() / 1000.0 * before->rate;
    position_ = position;
    sincePosition_.restart();
    if (!position)
        return;
    // The track length travels inside Metadata, so a new duration means sending that map again.
    if (!before || before->durationSeconds != position->durationSeconds)
        announce({{QStringLiteral("Metadata"), metadataMap()}});
    // Against an expected 10.5, a report of 10.6 is normal progress, while 40 differs by 29.5 and
    // is a seek. Backward jumps count too. position_ is already replaced, so the signal carries
    // the new position.
    if (before && std::abs(position->positionSeconds - expected) > kSeekThresholdSeconds)
        emit player_->Seeked(positionMicroseconds());
}

QDBusObjectPath MprisControls::pathForTrack(const QString& trackId) {
    // Object path elements allow only ASCII letters, digits and underscores, so the id is
    // hex-encoded: "a:1" becomes ".../t613a31". The leading "t" keeps the last element non-empty
    // even for an empty id.
    return QDBusObjectPath(QStringLiteral("/org/zefo/track/t") +
                           QString::fromLatin1(trackId.toUtf8().toHex()));
}

QDBusObjectPath MprisControls::trackPath() const {
    if (!nowPlaying_)
        return QDBusObjectPath(QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack"));
    return pathForTrack(nowPlaying_->trackId);
}

qint64 MprisControls::lengthMicroseconds() const {
    return position_ ? qint64(std::llround(position_->durationSeconds * 1e6)) : 0;
}

qint64 MprisControls::positionMicroseconds() const {
    if (!position_)
        return 0;
    // A negative position is reported as 0, and 1.5 s becomes 1500000.
    return qint64(std::llround(std::max(0.0, position_->positionSeconds) * 1e6));
}

QVariantMap MprisControls::metadataMap() const {
    if (!nowPlaying_)
        return {{QStringLiteral("mpris:trackid"), QVariant::fromValue(trackPath())}};
    // The types matter on the wire: the track id must be an object path rather than a string, and
    // the artist a list even for a single name.
    QVariantMap map{
        {QStringLiteral("mpris:trackid"), QVariant::fromValue(trackPath())},
        {QStringLiteral("xesam:title"), nowPlaying_->title},
        {QStringLiteral("xesam:artist"), QStringList{nowPlaying_->artist}},
        {QStringLiteral("xesam:album"), nowPlaying_->album},
    };
    if (nowPlaying_->artworkUrl)
        map.insert(QStringLiteral("mpris:artUrl"), *nowPlaying_->artworkUrl);
    // An unknown or zero duration leaves the key out instead of claiming a length of 0.
    if (lengthMicroseconds() > 0)
        map.insert(QStringLiteral("mpris:length"), lengthMicroseconds());
    return map;
}

void MprisControls::announce(const QVariantMap& changed) {
    if (!registered_)
        return;
    QDBusMessage signal =
        QDBusMessage::createSignal(kObjectPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                   QStringLiteral("PropertiesChanged"));
    signal << kPlayerInterface << changed << QStringList{};
    bus_.send(signal);
}

} // namespace zefo
