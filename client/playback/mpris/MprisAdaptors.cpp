/*
 * Answers MPRIS calls and property reads over D-Bus by way of MprisControls. Properties come from
 * the state it holds, and methods call the actions registered with it. An action can be unset, so
 * each is tested before it is called.
 */
#include "MprisAdaptors.h"

#include "MprisControls.h"

namespace zefo {

MprisRootAdaptor::MprisRootAdaptor(QObject* parent)
    : QDBusAbstractAdaptor(parent) {}

MprisPlayerAdaptor::MprisPlayerAdaptor(MprisControls& controls, QObject* parent)
    : QDBusAbstractAdaptor(parent)
    , controls_(controls) {}

QString MprisPlayerAdaptor::playbackStatus() const {
    // The track is checked first: without one the status is Stopped, whatever the playing flag
    // says.
    if (!controls_.hasTrack())
        return QStringLiteral("Stopped");
    return controls_.playing() ? QStringLiteral("Playing") : QStringLiteral("Paused");
}

QVariantMap MprisPlayerAdaptor::metadata() const {
    return controls_.metadataMap();
}

qlonglong MprisPlayerAdaptor::position() const {
    return controls_.positionMicroseconds();
}

void MprisPlayerAdaptor::Next() {
    if (controls_.actions().nextTrack)
        controls_.actions().nextTrack();
}

void MprisPlayerAdaptor::Previous() {
    if (controls_.actions().previousTrack)
        controls_.actions().previousTrack();
}

void MprisPlayerAdaptor::Pause() {
    // The registered action may be a toggle, so pausing a paused player would start it without the
    // playing test. Play() has the opposite test for the same reason.
    if (controls_.playing() && controls_.actions().pause)
        controls_.actions().pause();
}

void MprisPlayerAdaptor::Play() {
    if (!controls_.playing() && controls_.actions().play)
        controls_.actions().play();
}

void MprisPlayerAdaptor::PlayPause() {
    if (controls_.playing())
        Pause();
    else
        Play();
}

void MprisPlayerAdaptor::Stop() {
    Pause();
}

void MprisPlayerAdaptor::Seek(qlonglong Offset) {
    // Offsets arrive in signed microseconds, while the actions take positive seconds: -5000000
    // becomes seekBackward(5).
    const double seconds = double(Offset) / 1e6;
    if (Offset >= 0) {
        if (controls_.actions().seekForward)
            controls_.actions().seekForward(seconds);
    } else if (controls_.actions().seekBackward) {
        controls_.actions().seekBackward(-seconds);
    }
}

void MprisPlayerAdaptor::SetPosition(const QDBusObjectPath& TrackId, qlonglong Position) {
    // Stale requests (another track) and positions outside the track are ignored.
    if (!controls_.hasTrack() || TrackId != controls_.trackPath() || Position < 0)
        return;
    // A length of zero or less sets no upper limit; otherwise a position equal to the length is
    // still accepted.
    const qint64 length = controls_.lengthMicroseconds();
    if (length > 0 && Position > length)
        return;
    // The action takes seconds, so 90000000 becomes 90.
    if (controls_.actions().seekTo)
        controls_.actions().seekTo(double(Position) / 1e6);
}

} // namespace zefo
