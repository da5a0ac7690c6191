/*
 * Each call builds a path, awaits the reply through ServiceAccess and maps it to records, with the
 * track lists sharing list().
 */
#include "CatalogueService.h"

#include "api/ApiAddresses.h"
#include "mapping/LibraryMapping.h"

namespace zefo {

QCoro::Task<QList<Track>> CatalogueService::list(QString path) const {
    const QJsonValue reply = co_await access_.get(std::move(path));
    co_return libraryTracks(reply, access_.addresses());
}

// The limit travels as a query value, giving "/catalog/tracks?limit=100".
QCoro::Task<QList<Track>> CatalogueService::tracks() const {
    return list(withQuery(QStringLiteral("/catalog/tracks"), {{QStringLiteral("limit"), 100}}));
}

QCoro::Task<QList<Track>> CatalogueService::discover() const {
    return list(withQuery(QStringLiteral("/catalog/discover"), {{QStringLiteral("limit"), 50}}));
}

// withQuery drops empty values, so an empty query sends only the limit.
QCoro::Task<QList<Track>> CatalogueService::search(QString query) const {
    return list(withQuery(QStringLiteral("/catalog/search"),
                          {{QStringLiteral("q"), query}, {QStringLiteral("limit"), 20}}));
}

QCoro::Task<OverviewFeed> CatalogueService::overviewFeed() const {
    const QJsonValue reply = co_await access_.get(QStringLiteral("/overview/feed"));
    // The qualifier is needed because the member of the same name hides the free mapping function.
    co_return zefo::overviewFeed(reply, access_.addresses());
}

} // namespace zefo
