#pragma once

#include <QString>
#include <functional>

namespace zefo {

struct NowPlaying {
    bool playing = false;
    QString title;
    QString artist;
    bool operator==(const NowPlaying&) const = default;
};

// "ZEFO — title · artist" while a track with a title plays; else "ZEFO — page title" in lower
// case on a path with a page title (the query is ignored); else "ZEFO".
QString windowTitle(const QString& path, const NowPlaying& playing,
                    const std::function<QString(const QString& key)>& translate);

} // namespace zefo
