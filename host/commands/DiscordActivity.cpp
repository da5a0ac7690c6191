/*
 * Turns the client's track description into the JSON activity sent to Discord. readPresenceTrack
 * checks types and throws ArgumentError on the first bad key; discordActivity then shortens texts,
 * picks the image and computes the timestamps. The current time is a parameter, so the result
 * depends on the inputs alone.
 */
#include "DiscordActivity.h"

#include "Arguments.h"

#include <QJsonValue>
#include <limits>

namespace zefo::host {

namespace {

const QString kImageKey = QStringLiteral("zefo");
const QString kProductText = QStringLiteral("ZEFO");

// Discord refuses the whole activity when a text is longer than this (in characters) or
// the image address longer than kMaxImageUrl; a long title is cut rather than lost.
constexpr qsizetype kMaxText = 128;
constexpr qsizetype kMaxImageUrl = 256;

// The argument at fault is always `track`, so the key goes into the expected part: "invalid args
// `track` for command `c`: expected `title` as a string".
[[noreturn]] void badKey(const QString& command, const QString& key, const char* expected) {
    throw ArgumentError(command, QStringLiteral("track"),
                        qPrintable(QStringLiteral("`%1` as %2").arg(key, QLatin1String(expected))));
}

QString requiredText(const QJsonObject& track, const QString& key, const QString& command) {
    const QJsonValue value = track.value(key);
    if (!value.isString())
        badKey(command, key, "a string");
    return value.toString();
}

// An absent key and an explicit null both mean no value; another type is still an error.
std::optional<QString> optionalText(const QJsonObject& track, const QString& key,
                                    const QString& command) {
    const QJsonValue value = track.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isString())
        badKey(command, key, "a string or null");
    return value.toString();
}

quint32 requiredUnsigned(const QJsonObject& track, const QString& key, const QString& command) {
    const QJsonValue value = track.value(key);
    // JSON numbers are doubles. The default of -1 makes a non-number fail the range check too.
    const double number = value.toDouble(-1);
    // The range is tested before the cast, because converting an out-of-range double is undefined.
    // The round trip then rejects fractions: 12.5 casts to 12, which differs.
    if (!value.isDouble() || number < 0 || number > std::numeric_limits<quint32>::max() ||
        number != static_cast<double>(static_cast<quint32>(number)))
        badKey(command, key, "an unsigned 32-bit integer");
    return static_cast<quint32>(number);
}

// At most kMaxText characters, never splitting a surrogate pair.
QString limited(const QString& text) {
    if (text.size() <= kMaxText)
        return text;
    // Sizes count UTF-16 units. If unit 127 is the first half of a pair, the cut moves to 127
    // units and drops the whole character.
    qsizetype end = kMaxText;
    if (text.at(end - 1).isHighSurrogate())
        --end;
    return text.left(end);
}

} // namespace

PresenceTrack readPresenceTrack(const QJsonObject& track, const QString& command) {
    PresenceTrack result;
    result.title = requiredText(track, QStringLiteral("title"), command);
    result.artist = requiredText(track, QStringLiteral("artist"), command);
    result.album = optionalText(track, QStringLiteral("album"), command);
    result.durationSeconds = requiredUnsigned(track, QStringLiteral("duration_seconds"), command);
    result.positionSeconds = requiredUnsigned(track, QStringLiteral("position_seconds"), command);
    const QJsonValue playing = track.value(QStringLiteral("is_playing"));
    if (!playing.isBool())
        badKey(command, QStringLiteral("is_playing"), "a boolean");
    result.isPlaying = playing.toBool();
    result.coverUrl = optionalText(track, QStringLiteral("cover_url"), command);
    return result;
}

// Returns the trimmed address, or nullopt when the caller should use the built-in image instead.
std::optional<QString> usableCoverUrl(const std::optional<QString>& url) {
    if (!url)
        return std::nullopt;
    const QString trimmed = url->trimmed();
    if (trimmed.toUtf8().size() < 8 || !trimmed.startsWith(QLatin1String("https://")) ||
        trimmed.size() > kMaxImageUrl)
        return std::nullopt;
    // Addresses on this machine mean nothing to Discord. The match may occur anywhere in the text,
    // not just at the host.
    for (const char* local : {"//127.0.0.1", "//localhost", "//tauri.localhost"})
        if (trimmed.contains(QLatin1String(local)))
            return std::nullopt;
    return trimmed;
}

QJsonObject discordActivity(const PresenceTrack& track, qint64 nowSeconds) {
    QJsonObject assets;
    if (const auto cover = usableCoverUrl(track.coverUrl)) {
        assets.insert(QStringLiteral("large_image"), *cover);
        assets.insert(QStringLiteral("small_image"), kImageKey);
        assets.insert(QStringLiteral("small_text"), kProductText);
    } else {
        assets.insert(QStringLiteral("large_image"), kImageKey);
    }
    // A missing, empty or blank album falls back to the product name.
    const QString album = track.album.value_or(QString()).trimmed();
    assets.insert(QStringLiteral("large_text"), album.isEmpty() ? kProductText : limited(album));

    QJsonObject activity{
        {QStringLiteral("type"), 2},                // Listening
        {QStringLiteral("status_display_type"), 2}, // the status line shows `details`
        {QStringLiteral("details"), limited(track.title)},
        {QStringLiteral("state"), limited(track.artist)},
        {QStringLiteral("assets"), assets},
    };
    // Paused tracks and those of unknown length get no timestamps, so no progress is shown.
    if (track.isPlaying && track.durationSeconds != 0) {
        const qint64 now = std::max<qint64>(nowSeconds, 0);
        // Start is when the track would have begun had it played without a pause. At now 1000,
        // position 30 and duration 200, it runs from 970 to 1170. Starting each sum with the
        // 64-bit `now` keeps the unsigned values from wrapping.
        activity.insert(QStringLiteral("timestamps"),
                        QJsonObject{{QStringLiteral("start"), now - track.positionSeconds},
                                    {QStringLiteral("end"),
                                     now + track.durationSeconds - track.positionSeconds}});
    }
    return activity;
}

} // namespace zefo::host
