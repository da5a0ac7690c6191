#pragma once

#include "records/Track.h"

#include <QByteArrayView>
#include <QJsonObject>

namespace zefo {

class ApiAddresses;

// Library and catalogue track objects → Track (no albumId, no artists).
Track libraryTrack(const QJsonObject& object, const ApiAddresses& addresses);
QList<Track> libraryTracks(const QJsonValue& reply, const ApiAddresses& addresses);
// The same list read straight from the reply body, without a document in between (the
// likes list runs to thousands of tracks); an empty body gives an empty list, as it does
// above. Throws JsonSyntaxError when the body is not JSON.
QList<Track> libraryTracksFromBody(QByteArrayView body, const ApiAddresses& addresses);

LibraryArtist libraryArtist(const QJsonObject& object);
LibraryAlbum libraryAlbum(const QJsonObject& object);
LibraryPlaylist libraryPlaylist(const QJsonObject& object);
Playlist playlist(const QJsonValue& reply, const ApiAddresses& addresses);

} // namespace zefo
