/*
 * Declares the mappers from YouTube Music JSON to Ytm records: one group for single entries and
 * track arrays, one for whole replies.
 */
#pragma once

#include "records/YtmRecords.h"

#include <QJsonObject>

namespace zefo {

// A forward declaration is enough, as the addresses are only passed by reference.
class ApiAddresses;

YtmTrack ytmTrack(const QJsonObject& object, const ApiAddresses& addresses);
QList<YtmTrack> ytmTracks(const QJsonArray& array, const ApiAddresses& addresses);
YtmArtist ytmArtist(const QJsonObject& object);
YtmAlbum ytmAlbum(const QJsonObject& object);

YtmSearchResult ytmSearchResult(const QJsonValue& reply, const ApiAddresses& addresses);
YtmArtistPage ytmArtistPage(const QJsonValue& reply, const ApiAddresses& addresses);
YtmAlbumPage ytmAlbumPage(const QJsonValue& reply, const ApiAddresses& addresses);
ExploreFeed exploreFeed(const QJsonValue& reply, const ApiAddresses& addresses);

} // namespace zefo
