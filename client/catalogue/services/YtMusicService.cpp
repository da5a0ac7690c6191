/*
 * Fetches YouTube Music data through the service and maps it to records. Most calls go straight to
 * ServiceAccess and await one reply; explore() instead passes through the cache, which runs
 * fetchExplore() only when it has no usable entry. Ids placed in a path are percent-encoded first,
 * and addresses in replies are resolved with the ApiAddresses of the same ServiceAccess.
 */
#include "YtMusicService.h"

#include "api/ApiAddresses.h"
#include "mapping/JsonFields.h"
#include "mapping/YtmMapping.h"
#include "matching/Matching.h"

namespace zefo {

namespace {

// Outside the coroutines: GCC 12 cannot build a braced list of literals inside one.
QString searchPath(const QString& query, int limit) {
    return withQuery(QStringLiteral("/ytmusic/search"),
                     {{QStringLiteral("q"), query}, {QStringLiteral("limit"), limit}});
}

// An empty language or mood is left out of the query altogether, because withQuery skips empty
// values.
QString waveFeedPath(const QString& language, const QString& mood) {
    return withQuery(QStringLiteral("/wave/feed"),
                     {{QStringLiteral("language"), language}, {QStringLiteral("mood"), mood}});
}

} // namespace

QCoro::Task<YtmSearchResult> YtMusicService::search(QString query, int limit) const {
    const QJsonValue reply = co_await access_.get(searchPath(query, limit));
    co_return ytmSearchResult(reply, access_.addresses());
}

QCoro::Task<YtmArtistPage> YtMusicService::artist(QString browseId) const {
    const QJsonValue reply =
        co_await access_.get(QStringLiteral("/ytmusic/artists/") + encodeComponent(browseId));
    co_return ytmArtistPage(reply, access_.addresses());
}

QCoro::Task<YtmAlbumPage> YtMusicService::album(QString browseId) const {
    const QJsonValue reply =
        co_await access_.get(QStringLiteral("/ytmusic/albums/") + encodeComponent(browseId));
    co_return ytmAlbumPage(reply, access_.addresses());
}

QCoro::Task<YtmTrack> YtMusicService::track(QString videoId) const {
    const QJsonValue reply =
        co_await access_.get(QStringLiteral("/ytmusic/tracks/") + encodeComponent(videoId));
    co_return ytmTrack(reply.toObject(), access_.addresses());
}

// The current token is the cache key, so a change of account leads to a new request. The lambda
// captures this and is called only on a cache miss.
QFuture<ExploreFeed> YtMusicService::explore() {
    return explore_.get(access_.token(), [this] { return fetchExplore(); });
}

QCoro::Task<ExploreFeed> YtMusicService::fetchExplore() const {
    const QJsonValue reply = co_await access_.get(QStringLiteral("/ytmusic/explore"));
    co_return exploreFeed(reply, access_.addresses());
}

QCoro::Task<QString> YtMusicService::streamLink(QString videoId) const {
    const QJsonValue reply =
        co_await access_.get(QStringLiteral("/ytmusic/stream-link/") + encodeComponent(videoId));
    // The reply holds a path below the service origin, which apiUrl puts in front: "/s/1" becomes
    // the origin followed by "/s/1".
    co_return access_.addresses().apiUrl(textField(reply.toObject(), "stream_path"));
}

QCoro::Task<QList<Track>> YtMusicService::waveFeed(QString language, QString mood) const {
    const QJsonValue reply = co_await access_.get(waveFeedPath(language, mood));
    // Two steps: ytmTracks maps the entries of the "tracks" array, then feedTracks turns those
    // into the Track records that the rest of the program plays.
    co_return feedTracks(ytmTracks(arrayField(reply.toObject(), "tracks"), access_.addresses()));
}

} // namespace zefo
