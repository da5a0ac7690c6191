/*
 * Serves the wave over HTTP: a first feed, the tracks that follow a queue, and the listener's
 * feedback on them. Both track routes validate their input, build a WaveAsk from the stored
 * history, add their own limits and exclusions, and send it through the picker to one shared
 * reply. Feedback is only written to the database here; it takes effect when a later request reads
 * it back into taste, dislikes and seed. A value that fails its check ends the request with its
 * refusal before anything is picked or stored.
 */
#include "core/Sql.h"
#include "music/MusicRequest.h"
#include "music/MusicRoutes.h"
#include "music/WavePicker.h"

#include <QSqlQuery>

#include <cmath>

namespace music {

namespace {

const QStringList kLanguages{QStringLiteral("any"), QStringLiteral("russian"),
                             QStringLiteral("foreign")};
const QStringList kMoods{QStringLiteral("favorite"), QStringLiteral("energetic"),
                         QStringLiteral("happy"),    QStringLiteral("calm"),
                         QStringLiteral("sad"),      QStringLiteral("focus")};
const QStringList kFeedbackKinds{QStringLiteral("dislike"), QStringLiteral("finish"),
                                 QStringLiteral("skip")};

// Checks language and mood (absent or empty → the defaults) and fills in what the listener's
// history says: taste per artist, dislikes and a seed that moves on with every feedback.
Result<WaveAsk> askFor(MusicContext& music, const User& user, const QString& language,
                       const QString& mood) {
    WaveAsk ask;
    if (!language.isEmpty())
        ask.language = language;
    if (!mood.isEmpty())
        ask.mood = mood;
    if (!kLanguages.contains(ask.language))
        return badRequest(QStringLiteral("\"language\" must be one of: ") +
                          kLanguages.join(QStringLiteral(", ")));
    if (!kMoods.contains(ask.mood))
        return badRequest(QStringLiteral("\"mood\" must be one of: ") +
                          kMoods.join(QStringLiteral(", ")));

    // A like weighs as much as three listens. UNION ALL matters: three listens and one like of the
    // same artist yield two identical rows, and a plain UNION would drop one of them.
    QSqlDatabase db = music.service.db();
    QSqlQuery listened = sqlRun(
        db,
        QStringLiteral(
            "SELECT artist, COUNT(*) FROM listens WHERE user_id = ? GROUP BY artist "
            "UNION ALL SELECT artist, 3 * COUNT(*) FROM likes WHERE user_id = ? GROUP BY artist"),
        {user.id, user.id});
    // Different performer texts can share a first artist, so counts are added up per key rather
    // than assigned.
    while (listened.next())
        ask.taste[firstArtistKey(listened.value(0).toString())] += listened.value(1).toInt();
    // The logarithm keeps heavy listening from drowning everything else: 3 listens and 1 like make
    // 6, and log2(7) rounds to 3, while 1000 listens make only 10. It has to run before feedback
    // is added, since feedback can push a taste below zero.
    for (auto it = ask.taste.begin(); it != ask.taste.end(); ++it)
        *it = int(std::lround(std::log2(1.0 + *it)));

    // Only the newest 2000 rows count, for taste and for dislikes alike. A later "finish" of a
    // disliked track raises the artist's taste but does not lift the dislike.
    QSqlQuery feedback = sqlRun(db,
                                QStringLiteral("SELECT track_id, kind, artist FROM wave_feedback "
                                               "WHERE user_id = ? ORDER BY id DESC LIMIT 2000"),
                                {user.id});
    int count = 0;
    while (feedback.next()) {
        ++count;
        const QString kind = feedback.value(1).toString();
        const QString artist = firstArtistKey(feedback.value(2).toString());
        if (kind == QLatin1String("dislike")) {
            ask.disliked.insert(feedback.value(0).toString());
            ask.taste[artist] -= 2;
        } else {
            ask.taste[artist] += kind == QLatin1String("finish") ? 1 : -1;
        }
    }
    // The seed depends on the listener and the number of rows read, not on the clock, so asking
    // again with no new feedback repeats the same random draws.
    ask.seed = QStringLiteral("wave:%1:%2").arg(user.id).arg(count);
    return ask;
}

// A listener plays a wave answer from its first track and preloads the next one: encoding
// those two now saves the player the wait when it opens them.
constexpr int kTracksPreparedPerAnswer = 2;

// Turns the picks into JSON in ranking order. Preparing only queues the encoding on worker
// threads, so the reply does not wait for it.
QHttpServerResponse tracksReply(MusicContext& music, const WaveAsk& ask) {
    QJsonArray tracks;
    for (const int i : pickWave(ask)) {
        const YtTrack& track = YtCatalogue::instance().tracks()[i];
        // The size is read before the append, so this holds for the first two tracks of the
        // answer.
        if (tracks.size() < kTracksPreparedPerAnswer)
            music.audio.prepare(MusicContext::tuneOf(track));
        tracks.append(music.ytTrack(track));
    }
    return jsonReply(QJsonObject{{"tracks", tracks}});
}

// Takes no queue into account: exclusions and recent artists stay empty, so only history,
// language, mood and limit shape the answer.
QHttpServerResponse feed(MusicContext& music, const User& user, const QHttpServerRequest& request) {
    auto limit = queryInt(request, QStringLiteral("limit"), 30, 1, 50);
    if (!limit)
        return limit.refusal();
    auto ask = askFor(music, user, formValue(request, QStringLiteral("language"), 20),
                      formValue(request, QStringLiteral("mood"), 20));
    if (!ask)
        return ask.refusal();
    ask->limit = *limit;
    return tracksReply(music, *ask);
}

// Continues a queue the client describes in the request body. The server keeps no queue of its
// own, so what is not listed in "exclude" can be picked again.
QHttpServerResponse next(MusicContext& music, const User& user, const QHttpServerRequest& request) {
    auto body = readJsonObject(request);
    if (!body)
        return body.refusal();
    auto exclude = optionalStringList(*body, QStringLiteral("exclude"), 1000, 300);
    if (!exclude)
        return exclude.refusal();
    auto recent = optionalStringList(*body, QStringLiteral("recent_artists"), 50, 500);
    if (!recent)
        return recent.refusal();
    auto limit = optionalNumber(*body, QStringLiteral("limit"), 1, 50, 15);
    if (!limit)
        return limit.refusal();
    auto language = optionalString(*body, QStringLiteral("language"), 20);
    auto mood = optionalString(*body, QStringLiteral("mood"), 20);
    if (!language)
        return language.refusal();
    if (!mood)
        return mood.refusal();
    auto ask = askFor(music, user, *language, *mood);
    if (!ask)
        return ask.refusal();
    ask->exclude = QSet<QString>(exclude->begin(), exclude->end());
    // Normalised the same way as the picker's candidates; raw names would not match them and the
    // recent-artist tier would not apply.
    for (const QString& artist : *recent)
        ask->recentArtists.insert(firstArtistKey(artist));
    ask->limit = int(*limit);
    // As the exclusion list grows, the seed changes even without feedback: user 7 with 12 feedback
    // rows and 15 exclusions gets "wave:7:12:15".
    ask->seed += QStringLiteral(":%1").arg(exclude->size());
    return tracksReply(music, *ask);
}

// Records one reaction as a new row; earlier rows for the same track stay, and each of them counts
// towards taste while it is among those read.
QHttpServerResponse feedback(MusicContext& music, const User& user,
                             const QHttpServerRequest& request) {
    auto body = readJsonObject(request);
    if (!body)
        return body.refusal();
    auto id = requireString(*body, QStringLiteral("track_id"), 300);
    if (!id)
        return id.refusal();
    auto kind = requireString(*body, QStringLiteral("kind"), 20);
    if (!kind)
        return kind.refusal();
    if (!kFeedbackKinds.contains(*kind))
        return badRequest(QStringLiteral("\"kind\" must be one of: ") +
                          kFeedbackKinds.join(QStringLiteral(", ")));
    auto played = optionalNumber(*body, QStringLiteral("played_seconds"), 0, 24 * 3600, 0);
    if (!played)
        return played.refusal();
    // "track" may be absent or null. Both turn into an empty object below, so the artist is then
    // treated as not given.
    const QJsonValue track = body->value(QStringLiteral("track"));
    if (!track.isUndefined() && !track.isNull() && !track.isObject())
        return badRequest(QStringLiteral("Field \"track\" must be an object"));
    auto artist = optionalString(track.toObject(), QStringLiteral("artist"), 500);
    if (!artist)
        return artist.refusal();
    QString artistText = *artist;
    // The prefix "ytmusic:" is 8 characters long, and the rest is the video id. Other ids are not
    // looked up, so `known` stays null for them.
    const YtTrack* known = id->startsWith(QLatin1String("ytmusic:"))
                               ? YtCatalogue::instance().track(id->mid(8))
                               : nullptr;
    // The artist sent by the client wins; the catalogue only fills a gap. The text is stored with
    // the row because taste is later worked out from it, not from the track id.
    if (artistText.isEmpty() && known)
        artistText = YtCatalogue::instance().artistText(known->artistIds);
    const QSqlQuery stored =
        sqlRun(music.service.db(),
               QStringLiteral("INSERT INTO wave_feedback (user_id, track_id, kind, played_seconds, "
                              "artist, created_at) VALUES (?, ?, ?, ?, ?, ?)"),
               {user.id, *id, *kind, qint64(std::lround(*played)), nullIfEmpty(artistText),
                music.service.now()});
    if (!sqlSucceeded(stored))
        return storageFailed();
    return jsonReply(QJsonObject{{"recorded", true}});
}

} // namespace

// The handlers keep a reference to `music`, so it must outlive the routes registered on the
// server.
void registerWaveRoutes(QHttpServer& server, MusicContext& music) {
    using Method = QHttpServerRequest::Method;
    server.route(QStringLiteral("/wave/feed"), Method::Get,
                 forUser(music, [&music](const User& user, const QHttpServerRequest& request) {
                     return feed(music, user, request);
                 }));
    server.route(QStringLiteral("/wave/next"), Method::Post,
                 forUser(music, [&music](const User& user, const QHttpServerRequest& request) {
                     return next(music, user, request);
                 }));
    server.route(QStringLiteral("/wave/feedback"), Method::Post,
                 forUser(music, [&music](const User& user, const QHttpServerRequest& request) {
                     return feedback(music, user, request);
                 }));
}

} // namespace music
