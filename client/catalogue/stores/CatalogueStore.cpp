/*
 * Loads the catalogue list and the discover list into one observable state, each with its own
 * flags, error and SharedLoad, so that the two can run side by side. A public load function
 * decides whether a request is needed, raises the loading flag and starts the matching run
 * coroutine. That coroutine catches its own failures and records them in the state, so callers
 * learn of an error from there.
 */
#include "CatalogueStore.h"

#include "WaveSettingsStore.h"
#include "api/ApiError.h"
#include "services/CatalogueService.h"
#include "services/YtMusicService.h"
#include "store/SharedResult.h"

namespace zefo {

namespace {

// An exception may carry an empty text; the general message then takes its place so that a failure
// always has something to show.
QString failureText(const std::exception_ptr& failure) {
    const QString text = errorText(failure, CatalogueStore::kLoadFailed);
    return text.isEmpty() ? CatalogueStore::kLoadFailed : text;
}

} // namespace

CatalogueStore::CatalogueStore(const ServiceAccess& access, const CatalogueService& catalogue,
                               const YtMusicService& ytmusic, const WaveSettingsStore& waveSettings)
    : access_(access)
    , catalogue_(catalogue)
    , ytmusic_(ytmusic)
    , waveSettings_(waveSettings) {}

QFuture<void> CatalogueStore::load(bool force) {
    // Checked first, so even a forced call joins the load in progress instead of starting a second
    // one.
    if (loading_.isRunning())
        return loading_.current();
    if (access_.token().isEmpty() || (state().isLoaded && !force))
        return QtFuture::makeReadyFuture();
    // Must come before start(): the coroutine runs at once and may finish there, and a later
    // update would leave isLoading set.
    update([](CatalogueState& s) {
        s.isLoading = true;
        s.error.reset();
    });
    return loading_.start([this] { return runLoad(); });
}

QCoro::Task<> CatalogueStore::runLoad() {
    try {
        const QList<Track> tracks = co_await catalogue_.tracks();
        update([&](CatalogueState& s) {
            s.tracks = tracks;
            s.isLoading = false;
            s.isLoaded = true;
        });
    } catch (...) {
        const QString text = failureText(std::current_exception());
        update([&](CatalogueState& s) {
            s.error = text;
            s.isLoading = false;
            // With isLoaded false the next plain load() asks again; the tracks of an earlier load
            // stay in the state.
            s.isLoaded = false;
        });
    }
}

QFuture<void> CatalogueStore::loadDiscover(bool force) {
    if (discoverLoading_.isRunning())
        return discoverLoading_.current();
    if (access_.token().isEmpty() || (state().isDiscoverLoaded && !force))
        return QtFuture::makeReadyFuture();
    update([](CatalogueState& s) {
        s.isDiscoverLoading = true;
        s.discoverError.reset();
    });
    return discoverLoading_.start([this] { return runLoadDiscover(); });
}

QCoro::Task<> CatalogueStore::runLoadDiscover() {
    // A copy taken before the first await, so a change of mood during the load does not affect
    // this request.
    const WaveSettings settings = waveSettings_.state();
    QList<Track> discover;
    try {
        discover = co_await ytmusic_.waveFeed(settings.language, settings.mood);
    } catch (...) {
        discover.clear(); // the catalogue's list stands in below
    }
    // The fallback has its own try block because C++ does not allow co_await inside a catch
    // handler. A feed failure is not reported; discoverError is set only when the catalogue fails
    // too.
    try {
        if (discover.isEmpty())
            discover = co_await catalogue_.discover();
        update([&](CatalogueState& s) {
            s.discover = discover;
            s.isDiscoverLoading = false;
            s.isDiscoverLoaded = true;
        });
    } catch (...) {
        const QString text = failureText(std::current_exception());
        update([&](CatalogueState& s) {
            s.discoverError = text;
            s.isDiscoverLoading = false;
            s.isDiscoverLoaded = false;
        });
    }
}

} // namespace zefo
