#include "TrackId.h"

namespace zefo {

QString sourceOfTrackId(const QString& id) {
    const qsizetype colon = id.indexOf(u':');
    return colon < 0 ? QStringLiteral("local") : id.left(colon);
}

bool isVideoId(const QString& text) {
    if (text.size() != 11)
        return false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool allowed = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') ||
                             (u >= '0' && u <= '9') || u == '_' || u == '-';
        if (!allowed)
            return false;
    }
    return true;
}

std::optional<QString> videoIdOfTrackId(const QString& id) {
    static const QString prefix = QStringLiteral("ytmusic:");
    if (!id.startsWith(prefix))
        return std::nullopt;
    const QString rest = id.mid(prefix.size());
    if (!isVideoId(rest))
        return std::nullopt;
    return rest;
}

} // namespace zefo
