#include "music/ByteRange.h"
#include "music/CoverArt.h"
#include "music/IdentityKey.h"
#include "music/MusicRoutes.h"
#include "music/WavSlice.h"

#include <QHttpServerResponder>
#include <QJsonDocument>
#include <QUrlQuery>

namespace music {

namespace {

struct Playable {
    QString seed;
    int duration = 0;
};

// The audio behind a media id: a playable catalogue track or a YouTube Music video.
std::optional<Playable> playableById(MusicContext& music, const QString& id) {
    const QString videoPrefix = QStringLiteral("ytmusic:");
    if (id.startsWith(videoPrefix)) {
        const YtTrack* track = YtCatalogue::instance().track(id.mid(videoPrefix.size()));
        if (!track)
            return std::nullopt;
        return Playable{
            identityKey(track->title, YtCatalogue::instance().artistText(track->artistIds)),
            track->duration};
    }
    if (id.contains(QLatin1Char(':')))
        return std::nullopt;
    const auto row = music.catalogueTrack(id);
    if (!row || !row->playable)
        return std::nullopt;
    return Playable{identityKey(row->title, row->artist), row->duration};
}

void writeError(QHttpServerResponder& responder, Status status, const QString& code,
                const QString& message) {
    const QByteArray body = QJsonDocument(QJsonObject{{"error", code}, {"message", message}})
                                .toJson(QJsonDocument::Compact);
    responder.write(body, {{"Content-Type", "application/json"}}, status);
}

// Answers with the whole WAV (200) or the one range asked for (206); 416 for a range that
// starts past the end.
void writeAudio(const QHttpServerRequest& request, QHttpServerResponder& responder,
                const Playable& playable) {
    auto image = std::make_shared<const WavImage>(Tune(playable.seed, playable.duration));
    const qint64 size = image->size();
    const ByteRange range = parseRange(headerValue(request, "Range"), size);
    switch (range.kind) {
    case ByteRange::Unsatisfiable: {
        const QByteArray body =
            QJsonDocument(QJsonObject{{"error", QStringLiteral("range_not_satisfiable")},
                                      {"message", QStringLiteral("Range starts past the end")}})
                .toJson(QJsonDocument::Compact);
        responder.write(body,
                        {{"Content-Type", "application/json"},
                         {"Content-Range", "bytes */" + QByteArray::number(size)},
                         {"Accept-Ranges", "bytes"}},
                        Status::RequestRangeNotSatisfiable);
        return;
    }
    case ByteRange::Partial:
        responder.write(new WavSlice(image, range.first, range.last),
                        {{"Content-Type", "audio/wav"},
                         {"Accept-Ranges", "bytes"},
                         {"Content-Range", "bytes " + QByteArray::number(range.first) + '-' +
                                               QByteArray::number(range.last) + '/' +
                                               QByteArray::number(size)}},
                        Status::PartialContent);
        return;
    case ByteRange::Whole:
        responder.write(new WavSlice(image, 0, size - 1),
                        {{"Content-Type", "audio/wav"}, {"Accept-Ranges", "bytes"}}, Status::Ok);
        return;
    }
}

void trackSource(MusicContext& music, const QString& id, const QHttpServerRequest& request,
                 QHttpServerResponder& responder) {
    const auto playable = playableById(music, id);
    if (!playable) {
        writeError(responder, Status::NotFound, QStringLiteral("not_found"),
                   QStringLiteral("This track has no audio"));
        return;
    }
    writeAudio(request, responder, *playable);
}

void ytStream(MusicContext& music, const QString& videoId, const QHttpServerRequest& request,
              QHttpServerResponder& responder) {
    const QUrlQuery query = request.query();
    switch (music.links.check(videoId, query.queryItemValue(QStringLiteral("exp")),
                              query.queryItemValue(QStringLiteral("sig")), music.service.now())) {
    case StreamLinks::Check::Forged:
        writeError(responder, Status::Forbidden, QStringLiteral("invalid_link"),
                   QStringLiteral("This stream link is not valid"));
        return;
    case StreamLinks::Check::Expired:
        writeError(responder, Status::Gone, QStringLiteral("link_expired"),
                   QStringLiteral("This stream link has expired"));
        return;
    case StreamLinks::Check::Valid:
        break;
    }
    trackSource(music, QStringLiteral("ytmusic:") + videoId, request, responder);
}

} // namespace

void registerMediaRoutes(QHttpServer& server, MusicContext& music) {
    using Method = QHttpServerRequest::Method;
    server.route(
        QStringLiteral("/media/tracks/<arg>/source"), Method::Get,
        [&music](const QString& id, const QHttpServerRequest& request,
                 QHttpServerResponder&& responder) { trackSource(music, id, request, responder); });
    server.route(QStringLiteral("/media/ytmusic/<arg>"), Method::Get,
                 [&music](const QString& videoId, const QHttpServerRequest& request,
                          QHttpServerResponder&& responder) {
                     ytStream(music, videoId, request, responder);
                 });
    server.route(QStringLiteral("/media/covers/<arg>"), Method::Get, [](const QString& name) {
        const QString suffix = QStringLiteral(".svg");
        const QString seed = name.endsWith(suffix) ? name.chopped(suffix.size()) : QString();
        if (!isCoverSeed(seed))
            return notFound(QStringLiteral("Cover"));
        QHttpServerResponse response(QByteArrayLiteral("image/svg+xml"), coverSvg(seed));
        response.setHeader("Cache-Control", "public, max-age=86400");
        return response;
    });
}

} // namespace music
