/*
 * Builds addresses by joining strings to the service origin, and query strings from name and value
 * pairs. Paths are appended as they stand, so they need their own leading slash and any encoding
 * beforehand. Only the web socket address uses the page origin, and only when the service origin
 * is itself a path.
 */
#include "ApiAddresses.h"

namespace zefo {

ApiAddresses::ApiAddresses(QString serviceOrigin, QUrl pageOrigin)
    : serviceOrigin_(std::move(serviceOrigin))
    , pageOrigin_(std::move(pageOrigin)) {}

QString ApiAddresses::apiUrl(const QString& path) const {
    return serviceOrigin_ + path;
}

// A single leading slash marks a service path; "//host/x" already names a host and is returned
// unchanged, as is any other text.
QString ApiAddresses::resolveMediaUrl(const QString& url) const {
    if (url.startsWith(u'/') && !url.startsWith(QStringLiteral("//")))
        return apiUrl(url);
    return url;
}

std::optional<QString> ApiAddresses::streamPathUrl(const QString& streamPath) const {
    if (streamPath.isEmpty())
        return std::nullopt;
    if (streamPath.startsWith(u'/'))
        return apiUrl(streamPath);
    return streamPath;
}

QString ApiAddresses::trackSourceUrl(const QString& trackId) const {
    return apiUrl(QStringLiteral("/media/tracks/") + trackId + QStringLiteral("/source"));
}

QString ApiAddresses::webSocketOrigin() const {
    if (serviceOrigin_.startsWith(u'/')) {
        const bool secure = pageOrigin_.scheme() == QStringLiteral("https");
        QString host = pageOrigin_.host();
        // QUrl reports -1 when no port is written, and then none is added.
        if (pageOrigin_.port() != -1)
            host += u':' + QString::number(pageOrigin_.port());
        return QString::fromLatin1(secure ? "wss:" : "ws:") + QStringLiteral("//") + host +
               serviceOrigin_;
    }
    // Swaps the first four letters for "ws", so "http" becomes "ws" and "https", which keeps its
    // "s", becomes "wss".
    if (serviceOrigin_.startsWith(QStringLiteral("http")))
        return QStringLiteral("ws") + serviceOrigin_.mid(4);
    return serviceOrigin_;
}

QString withQuery(const QString& path, const QueryParams& params) {
    QStringList pairs;
    for (const auto& [name, value] : params) {
        if (!value.isValid() || value.isNull())
            continue;
        const QString text = value.toString();
        // Tested on the text, so a number 0 is kept as "0".
        if (text.isEmpty())
            continue;
        // Encoding both sides keeps a "&" or "=" inside a value from being read as a separator.
        pairs << QString::fromLatin1(QUrl::toPercentEncoding(name)) + u'=' +
                     QString::fromLatin1(QUrl::toPercentEncoding(text));
    }
    return pairs.isEmpty() ? path : path + u'?' + pairs.join(u'&');
}

} // namespace zefo
