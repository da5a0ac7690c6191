/*
 * Declares the coroutine calls that read track lists and the overview feed, with one private
 * helper behind the track lists.
 */
#pragma once

#include "ServiceAccess.h"
#include "library/OverviewFeed.h"
#include "records/Track.h"

namespace zefo {

// The service's own track catalogue.
class CatalogueService {
public:
    explicit CatalogueService(const ServiceAccess& access)
        : access_(access) {}

    QCoro::Task<QList<Track>> tracks() const;   // the first 100
    QCoro::Task<QList<Track>> discover() const; // 50
    QCoro::Task<QList<Track>> search(QString query) const;
    QCoro::Task<OverviewFeed> overviewFeed() const;

private:
    QCoro::Task<QList<Track>> list(QString path) const;
    // Held by reference, so the ServiceAccess must outlive this service.
    const ServiceAccess& access_;
};

} // namespace zefo
