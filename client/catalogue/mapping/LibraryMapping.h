#pragma once

#include "records/Track.h"

#include <QJsonObject>

namespace zefo {

class ApiAddresses;

// Library and catalogue track objects → Track (no albumId, no artists).
Track libraryTrack(const QJsonObject& object, const ApiAddresses& addresses);
QList<Track> libraryTracks(const QJsonValue& reply, const ApiAddresses& addresses);

LibraryArtist libraryArtist(const QJsonObject& object);
LibraryAlbum libraryAlbum(const QJsonObject& object);
LibraryPlaylist libraryPlaylist(const QJsonObject& object);
Playlist playlist(const QJsonValue& reply, const ApiAddresses& addresses);

} // namespace zefo
