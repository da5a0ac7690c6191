#pragma once

#include "SearchResults.h"

#include <QJsonValue>

namespace zefo {

class ApiAddresses;

// The service's own search over tracks, artists, albums, playlists and users. Its tracks
// come without a stream (they are shown, not played) and its artists and albums without a
// link; members of the wrong type read as empty.
SearchResults unifiedSearchResults(const QJsonValue& reply, const ApiAddresses& addresses);

} // namespace zefo
