#include "LyricsRecords.h"

namespace zefo {

QString lyricsStatusText(LyricsStatus status) {
    switch (status) {
    case LyricsStatus::Loading:
        return QStringLiteral("loading");
    case LyricsStatus::Ready:
        return QStringLiteral("ready");
    case LyricsStatus::Missing:
        return QStringLiteral("missing");
    case LyricsStatus::Error:
        return QStringLiteral("error");
    case LyricsStatus::Idle:
        break;
    }
    return QStringLiteral("idle");
}

} // namespace zefo
