#pragma once

#include <QStringList>

namespace zefo {

class Preferences;

// The queries the listener searched for last, newest first, kept in the preferences.
namespace recentsearches {

inline constexpr int kLimit = 8;
inline const QString kKey = QStringLiteral("zefo.search.recent");

// The stored list: a value that is not a JSON array reads as empty, entries that are not
// text are dropped.
QStringList read(const Preferences& preferences);
// `query` first, every other entry equal to it ignoring letter case dropped, cut to the limit.
QStringList committed(const QStringList& recent, const QString& query);
// Stores the list; a failed write is ignored (the list on screen stays as it is).
void write(Preferences& preferences, const QStringList& recent);

} // namespace recentsearches

} // namespace zefo
