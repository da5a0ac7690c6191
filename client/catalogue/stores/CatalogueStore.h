#pragma once

#include "records/Track.h"
#include "store/SharedResult.h"
#include "store/Store.h"

#include <QCoro/QCoroTask>
#include <QFuture>
#include <optional>

namespace zefo {

class CatalogueService;
class ServiceAccess;
class WaveSettingsStore;
class YtMusicService;

struct CatalogueState {
    QList<Track> tracks; // the first 100 catalogue tracks
    QList<Track> discover;
    bool isLoading = false;
    bool isLoaded = false;
    std::optional<QString> error;
    bool isDiscoverLoading = false;
    bool isDiscoverLoaded = false;
    std::optional<QString> discoverError;
    bool operator==(const CatalogueState&) const = default;
};

// The service catalogue and the wave's discover list.
class CatalogueStore : public Store<CatalogueState> {
public:
    static inline const QString kLoadFailed = QStringLiteral("Не удалось загрузить каталог");

    CatalogueStore(const ServiceAccess& access, const CatalogueService& catalogue,
                   const YtMusicService& ytmusic, const WaveSettingsStore& waveSettings);

    QFuture<void> load(bool force = false);
    // The wave feed for the current language and mood, or the catalogue's discover list when
    // the feed fails or is empty.
    QFuture<void> loadDiscover(bool force = false);

private:
    QCoro::Task<> runLoad();
    QCoro::Task<> runLoadDiscover();

    const ServiceAccess& access_;
    const CatalogueService& catalogue_;
    const YtMusicService& ytmusic_;
    const WaveSettingsStore& waveSettings_;
    SharedLoad loading_;
    SharedLoad discoverLoading_;
};

} // namespace zefo
