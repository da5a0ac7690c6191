#include "PlaylistPageObject.h"

#include "PageRules.h"
#include "services/LibraryService.h"

namespace zefo {

PlaylistPageObject::PlaylistPageObject(NavigationHistory& history, const LibraryService& library,
                                       TrackPlayer& player, QString token, QObject* parent)
    : DetailPageObject(player, std::move(token), parent)
    , load_([&library](QString id) { return library.playlist(std::move(id)); },
            [this] { refresh(); }) {
    followRoute(history, kPath, playlistPageReference, load_);
}

PlaylistPageObject::~PlaylistPageObject() = default;

void PlaylistPageObject::refresh() {
    const std::optional<Playlist>& playlist = load_.data();
    if (!playlist) {
        show(load_.view(), {}, {});
        return;
    }
    show(load_.view(),
         {playlistCover(*playlist), playlist->title, playlist->description.value_or(QString())},
         playlist->tracks);
}

} // namespace zefo
