#pragma once

#include <QCoro/QCoroTask>
#include <QString>

namespace zefo {

class ServiceAccess;

// A reply of the stream-link request without a usable `stream_path`. It carries no message of
// its own, so the shown text is the generic playback failure.
struct MissingStreamPath {};

// Asks the service for a fresh signed address of a YouTube Music video and returns the
// playable URL (the service origin followed by the returned path). Failures of the request
// layer propagate as they are.
QCoro::Task<QString> fetchStreamLink(const ServiceAccess& access, QString videoId);

} // namespace zefo
