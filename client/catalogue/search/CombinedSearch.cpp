/*
 * Runs one query against three sources at once and folds the answers into a single result list.
 * Each request is wrapped so that its failure becomes an absent answer, which the merge then
 * treats as a missing source. Tracks are merged with duplicates removed, while artists and albums
 * are simply appended, YouTube Music first. The services are held by reference across suspensions
 * and must outlive the search.
 */
#include "CombinedSearch.h"

#include "UnifiedSearch.h"
#include "matching/IdentityKey.h"
#include "matching/Matching.h"
#include "records/TrackForms.h"
#include "services/CatalogueService.h"
#include "services/ServiceAccess.h"
#include "services/YtMusicService.h"
#include "shell/DetailAddresses.h"

#include <QSet>

namespace zefo {

namespace {

QList<Track> mergedTracks(const SearchAnswers& answers) {
    QList<Track> catalogue;
    catalogue.reserve(answers.catalogue.size());
    for (const Track& track : answers.catalogue)
        catalogue << shortPlayerCopy(track); // the player's fields, no source
    if (!answers.ytmusic || answers.ytmusic->tracks.isEmpty())
        return catalogue;

    // The index is built from the full catalogue tracks, since the short copies above carry no
    // source to match a playable twin by.
    const LocalMatchIndex index(answers.catalogue);
    QList<Track> merged;
    QSet<QString> ids;
    QSet<QString> keys;
    for (const YtmTrack& found : answers.ytmusic->tracks) {
        Track track = matchYtmTrack(found, index);
        // The id is recorded after matching, when it may already be the twin's, and before the
        // move below empties the track.
        ids.insert(track.id);
        keys.insert(identityKey(track.title, track.artist));
        merged << std::move(track);
    }
    for (const Track& track : catalogue) {
        // Either an equal id or an equal identity key drops the catalogue track. The sets are not
        // extended here, so catalogue tracks are compared with YouTube Music ones but not with
        // each other.
        if (!ids.contains(track.id) && !keys.contains(identityKey(track.title, track.artist)))
            merged << track;
    }
    return merged;
}

QString albumSubtitle(const YtmAlbum& album) {
    QStringList parts;
    if (album.artist && !album.artist->isEmpty())
        parts << *album.artist;
    if (!album.year.isEmpty())
        parts << album.year;
    // With both parts this reads like "Artist · 2020"; with one missing, no separator is left
    // over.
    return parts.join(QStringLiteral(" \u00b7 "));
}

template <class T> QCoro::Task<std::optional<T>> settled(QCoro::Task<T> request) {
    // Awaiting inside the try turns a rejected request into nullopt, so the caller can await
    // several in turn without one failure abandoning the rest.
    try {
        co_return co_await std::move(request);
    } catch (...) {
        co_return std::nullopt;
    }
}

QCoro::Task<SearchResults> askUnified(const ServiceAccess& access, QString query) {
    const QJsonValue reply =
        co_await access.get(QStringLiteral("/search?q=") + encodeComponent(query));
    co_return unifiedSearchResults(reply, access.addresses());
}

} // namespace

SearchResults mergeSearchAnswers(const SearchAnswers& answers) {
    SearchResults results;
    results.tracks = mergedTracks(answers);
    // An empty YouTube Music answer still counts as an answer and does not take this shortcut.
    if (results.tracks.isEmpty() && !answers.ytmusic && answers.unified)
        return *answers.unified;

    if (answers.ytmusic) {
        for (const YtmArtist& artist : answers.ytmusic->artists)
            results.artists << SearchArtist{QStringLiteral("ytmusic:") + artist.browseId,
                                            artist.name, artist.avatarUrl.value_or(QString()),
                                            addresses::artistById(artist.browseId)};
        // A year that is not a number converts to 0, the value for an unknown year.
        for (const YtmAlbum& album : answers.ytmusic->albums)
            results.albums << SearchAlbum{QStringLiteral("ytmusic:") + album.browseId,
                                          album.title,
                                          album.coverUrl.value_or(QString()),
                                          album.year.toInt(),
                                          albumSubtitle(album),
                                          addresses::albumById(album.browseId)};
    }
    // The service's own tracks are not used on this path, only its other groups.
    if (answers.unified) {
        results.artists << answers.unified->artists;
        results.albums << answers.unified->albums;
        results.playlists = answers.unified->playlists;
        results.users = answers.unified->users;
    }
    return results;
}

QCoro::Task<SearchResults> combinedSearch(const ServiceAccess& access,
                                          const CatalogueService& catalogue,
                                          const YtMusicService& ytmusic, QString query) {
    if (access.token().isEmpty())
        co_return mergeSearchAnswers({});
    // All three are under way before the first answer is awaited.
    auto catalogueAnswer = settled(catalogue.search(query));
    auto unifiedAnswer = settled(askUnified(access, query));
    auto ytmusicAnswer = settled(ytmusic.search(query, 20));
    SearchAnswers answers;
    answers.catalogue = (co_await std::move(catalogueAnswer)).value_or(QList<Track>());
    answers.unified = co_await std::move(unifiedAnswer);
    answers.ytmusic = co_await std::move(ytmusicAnswer);
    co_return mergeSearchAnswers(answers);
}

} // namespace zefo
