#pragma once

#include <QString>

namespace zefo {

// Whether `/profile` with the query id `queryId` is the listener's own page: without an id,
// or when the id is the signed-in user's (or, before the account is known, the loaded
// profile's). Any other id is another listener's public page.
bool isOwnProfile(const QString& queryId, const QString& signedInId, const QString& loadedId);

} // namespace zefo
