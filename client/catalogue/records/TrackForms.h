#pragma once

#include "Track.h"

#include <QJsonObject>

namespace zefo {

// The liked-track form: what the likes list holds and a like sends. No albumId, no artists;
// a missing source is taken from the id.
Track likedTrackForm(const Track& track);

// The body of POST /library/likes for a track in liked-track form.
QJsonObject likeRequestBody(const Track& liked);

// The two copies that catalogue screens hand to the player; neither keeps `source`.
Track fullPlayerCopy(const Track& track);
Track shortPlayerCopy(const Track& track);

} // namespace zefo
