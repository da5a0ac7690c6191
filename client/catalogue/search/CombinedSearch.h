#pragma once

#include "SearchResults.h"
#include "records/YtmRecords.h"

#include <QCoro/QCoroTask>
#include <optional>

namespace zefo {

class CatalogueService;
class ServiceAccess;
class YtMusicService;

// The three answers of one search; an answer that failed or was never asked is absent (the
// catalogue's counts as an empty list).
struct SearchAnswers {
    QList<Track> catalogue;
    std::optional<SearchResults> unified;
    std::optional<YtmSearchResult> ytmusic;
};

// One result list from the three answers. YouTube Music tracks come first, each taking the
// id and stream of a playable catalogue twin; catalogue tracks follow unless a YouTube Music
// track already stands for them (by id or by identity key). With no track at all and no
// YouTube Music answer, the service's own answer is the result as it is.
SearchResults mergeSearchAnswers(const SearchAnswers& answers);

// Asks the catalogue (20), the service's search and YouTube Music (20) together and merges
// what they answer; one failing source only narrows the result. Signed out, nothing is asked.
QCoro::Task<SearchResults> combinedSearch(const ServiceAccess& access,
                                          const CatalogueService& catalogue,
                                          const YtMusicService& ytmusic, QString query);

} // namespace zefo
