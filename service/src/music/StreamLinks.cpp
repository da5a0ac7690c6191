/*
 * Signs a video id together with its expiry time under one key and recomputes that signature when
 * the link comes back, so nothing is stored per link.
 */
#include "music/StreamLinks.h"

#include "core/Crypto.h"

#include <QMessageAuthenticationCode>

namespace music {

QByteArray StreamLinks::mac(const QString& videoId, qint64 exp) const {
    const QByteArray message = videoId.toUtf8() + '|' + QByteArray::number(exp);
    return QMessageAuthenticationCode::hash(message, m_key, QCryptographicHash::Sha256)
        .toHex()
        .left(32);
}

QString StreamLinks::path(const QString& videoId, qint64 now) const {
    const qint64 exp = now + kLifetimeSeconds;
    return QStringLiteral("/media/ytmusic/%1?exp=%2&sig=%3")
        .arg(videoId)
        .arg(exp)
        .arg(QString::fromLatin1(mac(videoId, exp)));
}

StreamLinks::Check StreamLinks::check(const QString& videoId, const QString& exp,
                                      const QString& sig, qint64 now) const {
    bool ok = false;
    const qint64 expires = exp.toLongLong(&ok);
    if (!ok || !equalSecrets(sig.toLatin1(), mac(videoId, expires)))
        return Check::Forged;
    // The signature is settled first, so Expired is only said of a link this key signed. The
    // expiry second itself still counts as valid.
    return expires < now ? Check::Expired : Check::Valid;
}

} // namespace music
