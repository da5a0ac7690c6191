#include "DetailPageObject.h"

#include "PageLoad.h"
#include "lists/PlayTrackList.h"
#include "shell/NavigationHistory.h"
#include "stores/CatalogueStore.h"

#include <algorithm>

namespace zefo {

DetailPageObject::DetailPageObject(TrackPlayer& player, QString token, QObject* parent)
    : QObject(parent)
    , player_(player)
    , tracks_(nullptr, &player)
    , token_(std::move(token)) {}

DetailPageObject::~DetailPageObject() = default;

void DetailPageObject::followRoute(NavigationHistory& history, QString path,
                                   ReferenceRule reference, PageLoadControl& load) {
    path_ = std::move(path);
    referenceRule_ = std::move(reference);
    load_ = &load;
    routeWatch_ =
        history.store().subscribe([this](const NavigationState& now, const NavigationState&) {
            routeChanged(now.location());
        });
    routeChanged(history.location());
}

void DetailPageObject::followCatalogue(CatalogueStore& catalogue) {
    catalogueWatch_ =
        catalogue.subscribe([this](const CatalogueState& now, const CatalogueState& prev) {
            if (now.tracks != prev.tracks && load_ && load_->hasData())
                refresh();
        });
}

void DetailPageObject::routeChanged(const Location& location) {
    if (location.path != path_) {
        if (open_) {
            open_ = false;
            reference_.clear();
            load_->close();
        }
        return;
    }
    const QString reference = referenceRule_(location);
    if (open_ && reference == reference_)
        return;
    open_ = true;
    reference_ = reference;
    load_->follow(token_, reference_);
}

void DetailPageObject::setToken(const QString& token) {
    if (token == token_)
        return;
    token_ = token;
    if (open_)
        load_->follow(token_, reference_);
}

bool DetailPageObject::canPlay() const {
    const QList<Track>& rows = tracks_.tracks();
    return std::any_of(rows.begin(), rows.end(),
                       [](const Track& track) { return track.streamUrl.has_value(); });
}

void DetailPageObject::playAll() {
    playTrackList(player_, tracks_.tracks(), 0);
}

void DetailPageObject::show(PageView::Value view, const Header& header, const QList<Track>& rows) {
    const bool rowsChanged = rows != tracks_.tracks();
    if (rowsChanged)
        tracks_.setTracks(rows);
    if (header != header_ || rowsChanged) {
        header_ = header;
        Q_EMIT headerChanged();
    }
    if (view != view_) {
        view_ = view;
        Q_EMIT viewChanged();
    }
}

} // namespace zefo
