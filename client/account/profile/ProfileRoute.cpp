/*
 * Compares ids as exact text; the signed-in id, when known, takes precedence over the loaded one.
 */
#include "ProfileRoute.h"

namespace zefo {

bool isOwnProfile(const QString& queryId, const QString& signedInId, const QString& loadedId) {
    if (queryId.isEmpty())
        return true;
    const QString& known = signedInId.isEmpty() ? loadedId : signedInId;
    // While neither id is known, any given id counts as another listener's.
    return !known.isEmpty() && queryId == known;
}

} // namespace zefo
