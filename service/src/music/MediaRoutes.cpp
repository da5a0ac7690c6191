/*
 * Serves the audio of tracks and the SVG covers. Both audio routes meet in trackSource, the
 * YouTube Music one after its signed link has been checked. trackSource resolves the id to a tune,
 * asks the shared TrackAudio for the MP3 and answers from a callback, where writeAudio applies the
 * Range header. Covers need no stored file: each is drawn from the seed in its name.
 */
#include "music/ByteRange.h"
#include "music/CoverArt.h"
#include "music/IdentityKey.h"
#include "music/MusicRoutes.h"

#include <QHttpServerResponder>
#include <QJsonDocument>
#include <QPointer>
#include <QTcpSocket>
#include <QUrlQuery>

namespace music {

namespace {

// Handlers that take a responder return nothing, so their errors must be written to it directly,
// and only while it has not been moved away.
void writeError(QHttpServerResponder& responder, Status status, const QString& code,
                const QString& message) {
    const QByteArray body = QJsonDocument(QJsonObject{{"error", code}, {"message", message}})
                                .toJson(QJsonDocument::Compact);
    responder.write(body, {{"Content-Type", "application/json"}}, status);
}

// Both ends are inclusive: the first 100 bytes of 1000 read "bytes 0-99/1000".
QByteArray contentRange(qint64 first, qint64 last, qint64 size) {
    return "bytes " + QByteArray::number(first) + '-' + QByteArray::number(last) + '/' +
           QByteArray::number(size);
}

// Answers with the whole MP3 (200) or the one range asked for (206); 416 for a range that
// starts past the end.
void writeAudio(QHttpServerResponder& responder, const QByteArray& rangeHeader,
                const QByteArray& mp3) {
    const qint64 size = mp3.size();
    const ByteRange range = parseRange(rangeHeader, size);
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
        // The header must describe exactly the bytes cut out here, with the size of the whole MP3
        // after the slash.
        responder.write(mp3.mid(range.first, range.length()),
                        {{"Content-Type", "audio/mpeg"},
                         {"Accept-Ranges", "bytes"},
                         {"Content-Range", contentRange(range.first, range.last, size)}},
                        Status::PartialContent);
        return;
    case ByteRange::Whole:
        // Accept-Ranges tells players they may seek by asking for parts, even when this request
        // did not.
        responder.write(mp3, {{"Content-Type", "audio/mpeg"}, {"Accept-Ranges", "bytes"}},
                        Status::Ok);
        return;
    }
}

// Handles unknown and unplayable ids alike with a 404, before any encoding is asked for.
void trackSource(MusicContext& music, const QString& id, const QHttpServerRequest& request,
                 QHttpServerResponder& responder) {
    const auto tune = music.tuneOf(id);
    if (!tune) {
        writeError(responder, Status::NotFound, QStringLiteral("not_found"),
                   QStringLiteral("This track has no audio"));
        return;
    }
    // The answer may come after this handler returns, once the track is encoded: keep what it
    // needs and write only while the connection is still there.
    const QPointer<QTcpSocket> socket = responder.socket();
    // A responder can be moved but not copied, so a shared pointer lets the callback own it and
    // still be copyable. The socket is read before this move, and responder must not be used after
    // it.
    auto held = std::make_shared<QHttpServerResponder>(std::move(responder));
    // Copied out now because the request is only borrowed for the length of the handler.
    const QByteArray rangeHeader = headerValue(request, "Range");
    music.audio.fetch(*tune, socket, [held, socket, rangeHeader](const Mp3Bytes& mp3) {
        // The QPointer turns null if the socket is destroyed in the meantime. This check comes
        // first because even the error reply below needs a connection.
        if (!socket || !socket->isOpen())
            return;
        // A null result stands for a failed encoding, unlike a missing track, which was answered
        // earlier.
        if (!mp3) {
            writeError(*held, Status::InternalServerError, QStringLiteral("encoding_failed"),
                       QStringLiteral("This track could not be encoded"));
            return;
        }
        writeAudio(*held, rangeHeader, *mp3);
    });
}

// Lets a request through to the audio only when the link's "exp" and "sig" values pass the check
// for this video id at the service's current time.
void ytStream(MusicContext& music, const QString& videoId, const QHttpServerRequest& request,
              QHttpServerResponder& responder) {
    const QUrlQuery query = request.query();
    switch (music.links.check(videoId, query.queryItemValue(QStringLiteral("exp")),
                              query.queryItemValue(QStringLiteral("sig")), music.service.now())) {
    case StreamLinks::Check::Forged:
        writeError(responder, Status::Forbidden, QStringLiteral("invalid_link"),
                   QStringLiteral("This stream link is not valid"));
        return;
    // 410 rather than 403 lets a client tell a link that ran out from one that was never valid.
    case StreamLinks::Check::Expired:
        writeError(responder, Status::Gone, QStringLiteral("link_expired"),
                   QStringLiteral("This stream link has expired"));
        return;
    case StreamLinks::Check::Valid:
        break;
    }
    // The prefix sends the lookup in tuneOf to the YouTube Music catalogue: video id "abc" becomes
    // "ytmusic:abc".
    trackSource(music, QStringLiteral("ytmusic:") + videoId, request, responder);
}

} // namespace

// The audio handlers keep a reference to music, so the context must live as long as the server's
// routes.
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
        // "album-3.svg" gives the seed "album-3"; the seed is checked before anything is drawn
        // from it.
        const QString seed = name.endsWith(suffix) ? name.chopped(suffix.size()) : QString();
        if (!isCoverSeed(seed))
            return notFound(QStringLiteral("Cover"));
        QHttpServerResponse response(QByteArrayLiteral("image/svg+xml"), coverSvg(seed));
        // Browsers and shared caches may reuse a cover for one day, so a change in the drawing can
        // take that long to appear.
        response.setHeader("Cache-Control", "public, max-age=86400");
        return response;
    });
}

} // namespace music
