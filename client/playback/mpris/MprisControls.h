#pragma once

#include "MediaControls.h"

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QElapsedTimer>
#include <QObject>
#include <QVariantMap>

namespace zefo {

class MprisPlayerAdaptor;

// The media controls on Linux: the player is published on the session bus as
// org.mpris.MediaPlayer2.<name> at /org/mpris/MediaPlayer2. Property changes are announced
// with org.freedesktop.DBus.Properties.PropertiesChanged, which QtDBus does not send itself.
class MprisControls final : public QObject, public MediaControls {
    Q_OBJECT
public:
    static inline const QString kObjectPath = QStringLiteral("/org/mpris/MediaPlayer2");

    explicit MprisControls(QDBusConnection bus, const QString& name = QStringLiteral("zefo"),
                           QObject* parent = nullptr);
    ~MprisControls() override;

    // False when the bus refused the object or the name (no session bus, name taken).
    bool isRegistered() const { return registered_; }
    QString serviceName() const { return serviceName_; }

    void setActions(MediaActions actions) override;
    void setMetadata(const std::optional<MediaMetadata>& nowPlaying) override;
    void setPlaying(bool playing) override;
    void setPositionState(const std::optional<PositionState>& position) override;

    // The adaptors read and act through these.
    const MediaActions& actions() const { return actions_; }
    bool playing() const { return playing_; }
    bool hasTrack() const { return nowPlaying_.has_value(); }
    QVariantMap metadataMap() const;
    QDBusObjectPath trackPath() const;
    qint64 positionMicroseconds() const;
    qint64 lengthMicroseconds() const;

    // The object path MPRIS peers use for a track id (any text).
    static QDBusObjectPath pathForTrack(const QString& trackId);

private:
    void announce(const QVariantMap& changed);

    QDBusConnection bus_;
    QString serviceName_;
    bool registered_ = false;
    QObject root_;
    MprisPlayerAdaptor* player_ = nullptr;
    MediaActions actions_;
    std::optional<MediaMetadata> nowPlaying_;
    std::optional<PositionState> position_;
    QElapsedTimer sincePosition_;
    bool playing_ = false;
};

} // namespace zefo
