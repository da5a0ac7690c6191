#pragma once

#include "DetailPageObject.h"
#include "PageLoad.h"
#include "qmlsupport/QmlSingleton.h"
#include "records/Track.h"

class QQmlEngine;
class QJSEngine;

namespace zefo {

class LibraryService;

// The playlist page, the singleton `PlaylistPageObject` of Zefo.Catalogue: the library
// playlist named by the route's `id`, its tracks as the service sends them.
class PlaylistPageObject : public DetailPageObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static inline const QString kPath = QStringLiteral("/playlist");

    PlaylistPageObject(NavigationHistory& history, const LibraryService& library,
                       TrackPlayer& player, QString token, QObject* parent = nullptr);
    ~PlaylistPageObject() override;
    static PlaylistPageObject* create(QQmlEngine*, QJSEngine*) {
        return QmlSingleton<PlaylistPageObject>::get();
    }

    const PageLoad<Playlist>& load() const { return load_; }

protected:
    void refresh() override;

private:
    PageLoad<Playlist> load_;
};

} // namespace zefo
