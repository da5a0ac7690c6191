/*
 * Turns player, catalogue, settings and radio status into what the wave page reads, and its clicks
 * into player or radio calls. refresh() works out the rows, current id and play flags, caches them
 * and emits viewChanged() when one differs; loading, discover and settings getters read their
 * stores directly. Button and row presses go to the player while the wave plays, otherwise through
 * startFromPage(), guarded by starting_.
 */
#include "WaveObject.h"

#include "WaveRadio.h"
#include "WaveStatusStore.h"
#include "player/PlayerStore.h"
#include "stores/CatalogueStore.h"
#include "stores/WaveSettingsStore.h"

#include <iterator>

namespace zefo {

WaveObject::WaveObject(WaveRadio& radio, WaveStatusStore& status, PlayerStore& player,
                       CatalogueStore& catalogue, WaveSettingsStore& settings, QObject* parent)
    : QObject(parent)
    , radio_(radio)
    , status_(status)
    , player_(player)
    , catalogue_(catalogue)
    , settings_(settings) {
    // The model hands back a row number, which startRow() looks up in list_, so tracks_ and
    // list_.items must keep the same order.
    tracks_.setStartRule([this](TrackPlayer&, const QList<Track>&, int row) { startRow(row); });
    statusWatch_ = status_.subscribe(
        [this](const WaveStatus&, const WaveStatus&) { Q_EMIT loadingChanged(); });
    // Position ticks change nothing the page shows: refresh() speaks only on real changes.
    playerWatch_ = player_.subscribe([this](const PlayerState&, const PlayerState&) { refresh(); });
    catalogueWatch_ =
        catalogue_.subscribe([this](const CatalogueState& now, const CatalogueState& prev) {
            // refresh() does not compare these two fields, so their change is announced here. When
            // a load ends with new tracks, viewChanged() can fire twice, first with the old list.
            if (now.isDiscoverLoading != prev.isDiscoverLoading ||
                now.discoverError != prev.discoverError)
                Q_EMIT viewChanged();
            refresh();
        });
    settingsWatch_ = settings_.subscribe(
        [this](const WaveSettings&, const WaveSettings&) { Q_EMIT settingsChanged(); });
    // Fills the page from the stores' present state, without waiting for a change.
    refresh();
}

// alive_ is declared last and so destroyed first, then the subscriptions, ahead of the list_ and
// tracks_ their callbacks use.
WaveObject::~WaveObject() = default;

void WaveObject::refresh() {
    const PlayerState& s = player_.state();
    WavePageList list = wavePageList(s, catalogue_.state().discover);
    const std::optional<QString> currentId = s.track ? std::optional(s.track->id) : std::nullopt;
    const bool playing = s.isWave() && s.isPlaying;
    if (list.upNext == list_.upNext && list.items == list_.items && currentId == currentId_ &&
        playing == playing_ && s.isWave() == isWave_)
        return;
    // Play or pause alone leaves the rows untouched. A cursor move from 3 to 4 in a long wave
    // shifts the window from 3–14 to 4–15, so the rows are replaced.
    if (list.items != list_.items) {
        QList<Track> rows;
        for (const WavePageItem& item : list.items)
            rows << item.track;
        tracks_.setTracks(rows);
    }
    tracks_.setCurrentId(currentId.value_or(QString()));
    list_ = std::move(list);
    currentId_ = currentId;
    playing_ = playing;
    isWave_ = s.isWave();
    // Emitted after the cached fields are stored, so handlers read values that agree.
    Q_EMIT viewChanged();
}

bool WaveObject::loading() const {
    return status_.state().loading;
}
bool WaveObject::isWave() const {
    return isWave_;
}
bool WaveObject::playing() const {
    return playing_;
}
bool WaveObject::discoverLoading() const {
    return catalogue_.state().isDiscoverLoading;
}
bool WaveObject::discoverFailed() const {
    return catalogue_.state().discoverError.has_value();
}
QString WaveObject::language() const {
    return settings_.state().language;
}
QString WaveObject::mood() const {
    return settings_.state().mood;
}
QStringList WaveObject::chipLabelKeys() const {
    return waveChipLabelKeys(settings_.state());
}

QStringList WaveObject::languages() {
    return {QStringLiteral("any"), QStringLiteral("russian"), QStringLiteral("foreign")};
}

QStringList WaveObject::moods() {
    return {QStringLiteral("favorite"), QStringLiteral("energetic"), QStringLiteral("happy"),
            QStringLiteral("calm"),     QStringLiteral("sad"),       QStringLiteral("focus")};
}

void WaveObject::openPage() {
    catalogue_.loadDiscover();
}

void WaveObject::press() {
    if (player_.state().isWave()) {
        player_.togglePlay();
        return;
    }
    if (!starting_)
        startFromPage(catalogue_.state().discover, 0);
}

void WaveObject::startRow(int row) {
    if (row < 0 || row >= list_.items.size())
        return;
    // A copy, because the calls below can lead to refresh(), which replaces list_.
    const WavePageItem item = list_.items[row];
    // position is an order position in the wave and an index into discover otherwise: with the
    // cursor at 5 and no gaps, row 2 jumps to 7, while in the feed it starts from 2.
    if (list_.upNext)
        player_.jumpTo(item.position);
    else if (!starting_)
        startFromPage(catalogue_.state().discover, item.position);
}

// The list is taken by value because it must outlive the suspension, during which the catalogue
// may change.
QCoro::Task<> WaveObject::startFromPage(QList<Track> list, int start) {
    const std::weak_ptr<int> alive = alive_;
    starting_ = true;
    Q_EMIT startingChanged();
    co_await radio_.startWave(std::move(list), start);
    // The object may be gone after the wait; the weak pointer lives in the coroutine's frame, so
    // it can be checked before any member is touched.
    if (alive.expired())
        co_return;
    starting_ = false;
    Q_EMIT startingChanged();
}

void WaveObject::dislikeCurrent() {
    radio_.dislikeCurrent();
}
void WaveObject::setLanguage(const QString& language) {
    settings_.setLanguage(language);
}
void WaveObject::setMood(const QString& mood) {
    settings_.setMood(mood);
}

double WaveObject::arcPulse(double timeMs, int arc) const {
    // Indexes outside 0 to 3 give a resting arc instead of reading past the delay table.
    if (arc < 0 || arc >= int(std::size(kArcDelaysMs)))
        return 0;
    return zefo::arcPulse(timeMs, kArcDelaysMs[arc]);
}

} // namespace zefo
