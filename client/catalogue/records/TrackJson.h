#pragma once

#include "Track.h"

#include <QJsonObject>
#include <optional>

namespace zefo {

// A Track as a JSON object with the record's own field names (the stored player queue).
QJsonObject trackToJson(const Track& track);

// The reverse; nullopt when the value is not an object with a text `id`. Members of the
// wrong type read as absent.
std::optional<Track> trackFromJson(const QJsonValue& value);

} // namespace zefo
