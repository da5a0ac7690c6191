// Any reply body the service could send, through every mapping the client reads replies
// with and the rules that turn the records into what screens show. Bad shapes must read as
// empty or raise the mapping's own error, never crash, and records keep their promises.

#include "FuzzSupport.h"

#include "api/ApiAddresses.h"
#include "api/ApiError.h"
#include "api/JsonText.h"
#include "library/OverviewFeed.h"
#include "lyrics/LyricsRecords.h"
#include "lyrics/LyricsRules.h"
#include "mapping/JsonFields.h"
#include "mapping/LibraryMapping.h"
#include "mapping/YtmMapping.h"
#include "matching/Matching.h"
#include "profile/ProfileRecords.h"
#include "records/AdminRecords.h"
#include "records/TrackForms.h"
#include "records/TrackJson.h"
#include "rules/AdminRules.h"
#include "search/UnifiedSearch.h"
#include "session/SessionSnapshot.h"
#include "session/SessionState.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cmath>

using namespace zefo;

namespace {

// Both forms of the service origin the client is built with.
const ApiAddresses& absoluteOrigin() {
    // Built on the first call and kept, so later inputs reuse the same object.
    static const ApiAddresses addresses(QStringLiteral("http://127.0.0.1:8787"));
    return addresses;
}
const ApiAddresses& relativeOrigin() {
    static const ApiAddresses addresses(QStringLiteral("/api"), QUrl("https://zefo.test:8443"));
    return addresses;
}

// Gives one reply to each catalogue mapping, whatever its shape. Most results are dropped, as the
// point is that the call returns. Nothing is caught here, so an exception from a mapping ends the
// run.
void catalogue(const QJsonValue& reply, const ApiAddresses& addresses) {
    for (const Track& track : libraryTracks(reply, addresses)) {
        const Track liked = likedTrackForm(track);
        likeRequestBody(liked);
        // trackFromJson gives an optional, and an empty one never equals a track, so a liked track
        // that cannot be read back fails here as well as one that changed.
        FUZZ_CHECK(trackFromJson(trackToJson(liked)) == liked);
        fullPlayerCopy(track);
        shortPlayerCopy(track);
    }
    playlist(reply, addresses);
    // toObject gives an empty object for any other kind of value, so these mappings also meet
    // entries with no fields at all.
    for (const QJsonValue& entry : arrayField(reply.toObject(), "items")) {
        libraryArtist(entry.toObject());
        libraryAlbum(entry.toObject());
        libraryPlaylist(entry.toObject());
    }
    ytmSearchResult(reply, addresses);
    ytmArtistPage(reply, addresses);
    ytmAlbumPage(reply, addresses);
    exploreFeed(reply, addresses);
    overviewFeed(reply, addresses);
    unifiedSearchResults(reply, addresses);
    // The wave's answers and YouTube Music's playable lists.
    for (const Track& track :
         feedTracks(ytmTracks(arrayField(reply.toObject(), "tracks"), addresses)))
        FUZZ_CHECK(track.id.startsWith(QLatin1String("ytmusic:")) && track.streamUrl);
    // The reply itself is tried as a track record. The comparison starts from the track once read,
    // not from the raw reply, which may hold fields a track does not keep.
    if (const std::optional<Track> track = trackFromJson(reply))
        FUZZ_CHECK(trackFromJson(trackToJson(*track)) == track);
}

void lyrics(const QJsonValue& reply) {
    try {
        const Lyrics lyrics = lyricsFromJson(reply);
        // The start, a point between whole seconds, one far past usual lyrics and one before the
        // start.
        for (const double position : {0.0, 1.5, 1e6, -3.0}) {
            const int line = activeLyricLine(lyrics.lines, position);
            // -1 means no line is active. With three lines the answer may be -1 to 2; with none,
            // only -1 passes.
            FUZZ_CHECK(line >= -1 && line < lyrics.lines.size());
        }
    } catch (const LyricsShapeError&) {
        // Only a reply that is not an object may be refused; an object with odd fields still has
        // to read as lyrics.
        FUZZ_CHECK(!reply.isObject());
    }
}

void playerSession(const QJsonValue& reply) {
    const std::optional<PullAnswer> answer = parsePullAnswer(reply);
    if (!answer || !answer->session)
        return;
    const PulledSession& session = *answer->session;
    session.key();
    for (const double elapsed : {0.0, 2.5, 1e7}) {
        const AdoptionPoint point = adoptionPoint(session, elapsed);
        // An empty queue has no valid index, so only the call itself is exercised for it.
        if (session.queue.isEmpty())
            continue;
        FUZZ_CHECK(point.index >= 0 && point.index < session.queue.size());
        FUZZ_CHECK(point.positionSeconds >= 0);
    }
}

// Each reader has its own try block, so one refusing the reply does not keep the next from seeing
// it. An exception not derived from std::runtime_error ends the run.
void account(const QJsonValue& reply) {
    try {
        readProfile(reply);
    } catch (const std::runtime_error&) {
    }
    try {
        const ListeningStats stats = readListeningStats(reply);
        FUZZ_CHECK(stats.tracksListened >= 0 && stats.totalListeningSeconds >= 0);
    } catch (const std::runtime_error&) {
    }
    try {
        for (const TopArtist& artist : readPublicUser(reply).topArtists)
            FUZZ_CHECK(artist.plays >= 0 && !artist.name.isEmpty());
    } catch (const std::runtime_error&) {
    }
    if (const auto signIn = parseSignInResult(reply))
        FUZZ_CHECK(!signIn->token.isEmpty());
    // The body may carry no usable message, yet the error built from it must still have a text to
    // show.
    const ApiError error = replyError(QStringLiteral("/library/likes"), 500, reply);
    FUZZ_CHECK(!error.message().isEmpty());
}

// The range is checked only when visible; a hidden one makes no promise about its bounds.
template <class Item> void pager(const Paged<Item>& page) {
    FUZZ_CHECK(page.page >= 1 && page.limit >= 1);
    const PagerRange range = pagerRange(page.page, page.limit, page.total);
    if (range.visible)
        FUZZ_CHECK(range.from >= 1 && range.to <= range.total);
}

// Swallows the admin mappings' own error and nothing else. A failed FUZZ_CHECK inside `read`
// aborts instead of throwing, so it is not lost here.
template <class Read> void admin(Read&& read) {
    try {
        read();
    } catch (const AdminReplyError&) {
    }
}

// Each reader runs in its own admin call, so a reply shaped for one page still reaches the others
// after they refuse it.
void adminPages(const QJsonValue& reply) {
    using namespace adminReply;
    admin([&] { userControls(user(reply)); });
    admin([&] {
        const auto page = userPage(reply);
        pager(page);
        for (const AdminUser& entry : page.items) {
            userControls(entry);
            FUZZ_CHECK(entry.createdAt >= 0 && entry.lastActiveAt >= 0);
        }
    });
    admin([&] {
        const AdminOverview data = overview(reply);
        // The list holds pointers, so both series are walked without copying them.
        for (const auto* series : {&data.signups, &data.listens}) {
            for (const ChartBar& bar : chartBars(*series))
                FUZZ_CHECK(bar.height >= 0 && bar.y <= kChartHeight);
            chartTotal(*series);
        }
    });
    admin([&] { services(reply); });
    admin([&] { details(reply); });
    admin([&] { jobRow(job(reply)); });
    admin([&] {
        const auto page = jobPage(reply);
        pager(page);
        for (const AdminJob& entry : page.items) {
            const JobRow row = jobRow(entry);
            // The fill is a share of the whole, so 0 and 1 are both allowed.
            FUZZ_CHECK(row.fill >= 0 && row.fill <= 1);
        }
    });
    admin([&] {
        const auto page = auditPage(reply);
        pager(page);
        for (const AuditEntry& entry : page.items)
            auditRow(entry);
    });
    admin([&] {
        const QString mode = accessMode(reply);
        FUZZ_CHECK(mode == "open" || mode == "approval" || mode == "closed");
    });
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QJsonValue reply;
    try {
        reply = parseReplyBody(fuzz::bytesOf(data, size));
    } catch (const JsonSyntaxError&) {
        return 0; // the call fails with this error before any mapping sees the body
    }
    // The mappings that take addresses run once for each form of origin; the others do not depend
    // on it and run once.
    catalogue(reply, absoluteOrigin());
    catalogue(reply, relativeOrigin());
    lyrics(reply);
    playerSession(reply);
    account(reply);
    adminPages(reply);
    return 0;
}
