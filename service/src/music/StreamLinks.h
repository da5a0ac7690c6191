#pragma once

#include <QByteArray>
#include <QString>

namespace music {

// Signed, expiring addresses of YouTube Music audio: /media/ytmusic/<video
// id>?exp=<unix>&sig=<mac>.
class StreamLinks {
public:
    static constexpr qint64 kLifetimeSeconds = 3 * 60 * 60;

    explicit StreamLinks(QByteArray key)
        : m_key(std::move(key)) {}

    // A link that plays until `now` + the lifetime.
    QString path(const QString& videoId, qint64 now) const;

    enum class Check { Valid, Expired, Forged };
    Check check(const QString& videoId, const QString& exp, const QString& sig, qint64 now) const;

private:
    QByteArray mac(const QString& videoId, qint64 exp) const;
    QByteArray m_key;
};

} // namespace music
