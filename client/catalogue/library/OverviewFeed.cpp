/*
 * Reads the overview reply into plain records and supplies the fixed editorial cards. The two
 * functions share no state: one maps each JSON object of the reply to a record, the other hands
 * out a table built once. Their results meet in the caller, which shows the editorial cards after
 * the featured playlists.
 */
#include "OverviewFeed.h"

#include "api/ApiAddresses.h"
#include "mapping/JsonFields.h"

#include <QJsonArray>
#include <QJsonObject>

namespace zefo {

OverviewFeed overviewFeed(const QJsonValue& reply, const ApiAddresses& addresses) {
    const QJsonObject body = reply.toObject();
    OverviewFeed feed;
    feed.playlists = mapObjects<FeaturedPlaylist>(
        arrayField(body, "featured_playlists"), [](const QJsonObject& entry) {
            return FeaturedPlaylist{textField(entry, "id"), textField(entry, "title"),
                                    textField(entry, "description")};
        });
    feed.releases = mapObjects<FeedRelease>(
        arrayField(body, "new_releases"), [&addresses](const QJsonObject& entry) {
            FeedRelease release{textField(entry, "id"), textField(entry, "title"), {}, {}};
            // An absent or empty cover leaves coverUrl unset, so resolveMediaUrl gets only
            // non-empty text.
            if (const auto cover = optionalText(entry, "cover_url"); cover && !cover->isEmpty())
                release.coverUrl = addresses.resolveMediaUrl(*cover);
            for (const QJsonValue& artist : arrayField(entry, "artists")) {
                const QString name = textField(artist.toObject(), "name");
                // A nameless artist is dropped, so a position in `artists` need not match the
                // position in the reply.
                if (!name.isEmpty())
                    release.artists << name;
            }
            return release;
        });
    return feed;
}

const QList<EditorialCard>& editorialCards() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const QList<EditorialCard> cards = [] {
        const std::pair<const char*, const char*> table[] = {
            {"hot_new_releases", "new music hits this week"},
            {"foreign_music", "top global pop hits"},
            {"classic_rap", "classic hip hop 90s"},
            {"mood_vibes", "vibe mood songs"},
            {"workout_energy", "workout gym music"},
            {"chill_relax", "chill relax songs"},
            {"focus_flow", "lofi focus beats"},
            {"party_hits", "party hits dance"},
            {"indie_gems", "indie alternative hits"},
            {"nostalgia", "2000s hits nostalgia"},
        };
        QList<EditorialCard> list;
        for (const auto& [name, query] : table) {
            // "party_hits" gives the title key "pages.carousel.party_hits" and the description key
            // "pages.carousel.party_hits_desc".
            const QString key = QStringLiteral("pages.carousel.") + QLatin1String(name);
            list << EditorialCard{key, key + QStringLiteral("_desc"), QString::fromLatin1(query)};
        }
        return list;
    }();
    return cards;
}

} // namespace zefo
