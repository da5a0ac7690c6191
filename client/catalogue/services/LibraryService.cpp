/*
 * Reads and changes the signed-in user's library, one coroutine per endpoint. The reading calls
 * await a reply through ServiceAccess and hand it to a mapping function; like and unlike only wait
 * for the answer and discard its value. Nothing is cached here, and a failed request reaches the
 * caller as an exception from the await.
 */
#include "LibraryService.h"

#include "api/ApiAddresses.h"
#include "mapping/JsonFields.h"
#include "mapping/LibraryMapping.h"
#include "records/TrackForms.h"

namespace zefo {

namespace {

// Outside the coroutines: GCC 12 cannot build a braced list of literals inside one.
QString recentlyPlayedPath(int limit) {
    return withQuery(QStringLiteral("/library/tracks"), {{QStringLiteral("limit"), limit}});
}

// For replies shaped as an object with an "items" array; a reply that is not an object becomes an
// empty object first.
template <class Record, class Map> QList<Record> items(const QJsonValue& reply, Map map) {
    return mapObjects<Record>(arrayField(reply.toObject(), "items"), map);
}

} // namespace

// The likes list runs to thousands of tracks: read straight from the body.
QCoro::Task<QList<Track>> LibraryService::likes() const {
    // getBody skips the JSON value that get would build, so the list is parsed only by
    // libraryTracksFromBody.
    const QByteArray body = co_await access_.getBody(QStringLiteral("/library/likes"));
    co_return libraryTracksFromBody(body, access_.addresses());
}

QCoro::Task<QList<Track>> LibraryService::recentlyPlayed(int limit) const {
    const QJsonValue reply = co_await access_.get(recentlyPlayedPath(limit));
    co_return libraryTracks(reply, access_.addresses());
}

QCoro::Task<QList<LibraryArtist>> LibraryService::artists() const {
    const QJsonValue reply = co_await access_.get(QStringLiteral("/library/artists"));
    co_return items<LibraryArtist>(reply, libraryArtist);
}

QCoro::Task<QList<LibraryAlbum>> LibraryService::albums() const {
    const QJsonValue reply = co_await access_.get(QStringLiteral("/library/albums"));
    co_return items<LibraryAlbum>(reply, libraryAlbum);
}

QCoro::Task<QList<LibraryPlaylist>> LibraryService::playlists() const {
    const QJsonValue reply = co_await access_.get(QStringLiteral("/library/playlists"));
    co_return items<LibraryPlaylist>(reply, libraryPlaylist);
}

QCoro::Task<Playlist> LibraryService::playlist(QString id) const {
    const QJsonValue reply =
        co_await access_.get(QStringLiteral("/library/playlists/") + encodeComponent(id));
    // Qualified because inside the class the plain name means this member function.
    co_return zefo::playlist(reply, access_.addresses());
}

// The track is taken by value so that it lives in the coroutine frame for as long as the request
// runs.
QCoro::Task<> LibraryService::like(Track liked) const {
    co_await access_.send(QStringLiteral("POST"), QStringLiteral("/library/likes"),
                          likeRequestBody(liked));
}

// The id is encoded as one path segment: "a/b" becomes "a%2Fb" and does not add a path level.
QCoro::Task<> LibraryService::unlike(QString trackId) const {
    co_await access_.send(QStringLiteral("DELETE"),
                          QStringLiteral("/library/likes/") + encodeComponent(trackId));
}

} // namespace zefo
