// Audio and covers served by the real service: whole MP3 files, HTTP Range slices for seeking,
// signed YouTube Music stream links and their refusals.
#include "Mp3Info.h"
#include "ServiceFixture.h"

#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QScopeGuard>
#include <QTest>
#include <QUrlQuery>

#include <mpg123.h>

#include <array>

#include <cmath>

namespace {

// Downloads one track whole in initTestCase, decodes it with mpg123, and uses those bytes and
// samples as the yardstick for the tests that follow. Slices are compared byte for byte with the
// whole file, while decoded samples are judged by count and by loudness through rms and secondAt.
// Slots ending in _data supply rows that the slot of the same name reads with QFETCH. kRate ties
// the parts together: it fixes the decoder's output, turns durations into sample counts and finds
// a given second in the PCM.
constexpr int kRate = 22050;

// PCM of a whole MP3 stream, 16-bit mono at 22.05 kHz, decoded as players decode it: gapless,
// the encoder's delay and padding trimmed. Empty when the stream is not that format.
QList<qint16> decode(const QByteArray& mp3) {
    mpg123_handle* handle = mpg123_new(nullptr, nullptr);
    // Set before the null check, so each return below it releases the handle.
    const auto close = qScopeGuard([handle] { mpg123_delete(handle); });
    if (!handle)
        return {};
    mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    // Clears the accepted output formats so that the next call leaves exactly one. keep() depends
    // on this when it reads the buffer as mono 16-bit samples.
    mpg123_format_none(handle);
    mpg123_format(handle, kRate, MPG123_MONO, MPG123_ENC_SIGNED_16);
    if (mpg123_open_feed(handle) != MPG123_OK)
        return {};
    QList<qint16> pcm;
    std::array<unsigned char, 65536> out;
    size_t done = 0;
    // Takes over what the last call wrote: done counts bytes, so half as many samples are
    // appended. With done at 0 nothing is added, which makes it harmless after a call that gave no
    // output.
    const auto keep = [&] {
        const auto* samples = reinterpret_cast<const qint16*>(out.data());
        pcm.append(QList<qint16>(samples, samples + done / 2));
    };
    // The first call hands over the entire stream and already collects output, at most 65536 bytes
    // or 32768 samples. The calls in the loop pass no input and just drain what the decoder still
    // holds.
    int result = mpg123_decode(handle, reinterpret_cast<const unsigned char*>(mp3.constData()),
                               size_t(mp3.size()), out.data(), out.size(), &done);
    // MPG123_NEW_FORMAT announces the stream's format and is no error, so decoding has to go on
    // after it.
    while (result == MPG123_OK || result == MPG123_NEW_FORMAT) {
        keep();
        result = mpg123_decode(handle, nullptr, 0, out.data(), out.size(), &done);
    }
    // The call that ended the loop may have delivered a last partial buffer, which would be lost
    // without this.
    keep();
    // A fed decoder cannot know that the input is over, so asking for more is the normal end here.
    // Any other result discards the samples gathered so far, and callers see an empty list.
    return result == MPG123_NEED_MORE || result == MPG123_DONE ? pcm : QList<qint16>();
}

// Root mean square of 16-bit samples, 0…1.
double rms(const QList<qint16>& pcm) {
    // Samples are scaled by 32768 before squaring, so a signal that sits at ±16384 throughout
    // gives 0.5. An empty list gives 0 instead of dividing by zero, and therefore fails the
    // loudness checks.
    double sum = 0;
    for (const qint16 sample : pcm)
        sum += (sample / 32768.0) * (sample / 32768.0);
    return pcm.isEmpty() ? 0 : std::sqrt(sum / double(pcm.size()));
}

// One second of samples: second 30 starts at index 30 × 22050 = 661500. mid() clips at the end of
// the list, so a track that is too short yields fewer samples or none; compare the size where that
// matters.
QList<qint16> secondAt(const QList<qint16>& pcm, int seconds) {
    return pcm.mid(qsizetype(seconds) * kRate, kRate);
}

} // namespace

class ServiceMusicMediaTest : public QObject {
    Q_OBJECT

private:
    // Started once in initTestCase and shared by all tests, as are the token and the reference
    // data below.
    ServiceFixture service;
    QString token;
    QByteArray wholeFile;   // the full MP3 of catalogue track t0001
    QList<qint16> wholePcm; // and its decoded samples

    // Passes no token, so the media paths must answer without a sign-in. An empty range means that
    // no Range header is sent at all, not an empty one.
    ServiceReply audio(const QString& path, const QByteArray& range = {}) {
        if (range.isEmpty())
            return service.get(path);
        return service.request("GET", path, {}, {}, {{"Range", range}});
    }

private slots:
    // Runs before the other tests, which QtTest skips if a check fails here. The sample count of
    // wholePcm is not compared until wholeFileIsACompressedMp3.
    void initTestCase() {
        QVERIFY2(service.start(), qPrintable(service.lastError()));
        token = service.signInAs("listener");
        QVERIFY(!token.isEmpty());
        const ServiceReply whole = audio("/media/tracks/t0001/source");
        QCOMPARE(whole.status, 200);
        QCOMPARE(whole.headers.value("accept-ranges"), "bytes");
        QCOMPARE(whole.headers.value("content-type"), "audio/mpeg");
        wholeFile = whole.body;
        wholePcm = decode(wholeFile);
    }

    void wholeFileIsACompressedMp3() {
        const auto info = mp3::readStreamInfo(wholeFile);
        QVERIFY(info);
        QCOMPARE(info->mpegVersion, 2);
        QCOMPARE(info->layer, 3);
        QCOMPARE(info->sampleRate, kRate);
        QCOMPARE(info->channels, 1);
        QCOMPARE(info->tag, "Info"); // constant bit rate

        // The catalogue says how long the track is; the audio lasts exactly that long, as the
        // info tag announces and as a decoder plays it.
        const QJsonArray items =
            service.get("/catalog/tracks?limit=1", token).object()["items"].toArray();
        // The duration below is compared with wholeFile, so the single item returned has to be the
        // same track.
        QCOMPARE(items[0]["id"].toString(), "t0001");
        const double duration = items[0]["duration"].toDouble();
        QVERIFY(duration >= 120);
        QVERIFY(duration <= 240);
        // Both counts must match to the sample: a track of 130 seconds needs 130 × 22050 =
        // 2866500. Untrimmed encoder padding would already break the second comparison.
        QCOMPARE(info->samples(), qint64(duration * kRate));
        QCOMPARE(wholePcm.size(), qsizetype(duration * kRate));

        // Constant bit rate: the size follows from the length, about a sixth of 16-bit PCM.
        const double bytesPerSecond = info->kbps * 1000 / 8.0;
        // Two seconds' worth of bytes is the leeway for tags and the rounding to whole frames. At
        // 56 kbps, for example, that is 7000 bytes a second and so 14000 bytes either way.
        QVERIFY2(std::abs(wholeFile.size() - duration * bytesPerSecond) < 2 * bytesPerSecond,
                 qPrintable(QString::number(wholeFile.size())));
        // 16-bit mono PCM takes 44100 bytes a second, so the file has to stay below 8820 bytes a
        // second, roughly 70 kbps.
        QVERIFY(wholeFile.size() * 5 < duration * kRate * 2);
    }

    void ranges_data() {
        QTest::addColumn<QByteArray>("range");
        // The size of the file is not known when the rows are built, so positions relative to the
        // end are stored as negative numbers and resolved in ranges(). A last of -1 stands for the
        // final byte.
        QTest::addColumn<qint64>("first"); // negative: counted from the end
        QTest::addColumn<qint64>("last");
        QTest::addRow("first bytes") << QByteArray("bytes=0-99") << 0LL << 99LL;
        QTest::addRow("middle slice") << QByteArray("bytes=100000-165535") << 100000LL << 165535LL;
        QTest::addRow("odd offset") << QByteArray("bytes=45-46") << 45LL << 46LL;
        QTest::addRow("open-ended") << QByteArray("bytes=500000-") << 500000LL << -1LL;
        QTest::addRow("suffix") << QByteArray("bytes=-500") << -500LL << -1LL;
        QTest::addRow("last past the end")
            << QByteArray("bytes=800000-99999999") << 800000LL << -1LL;
        QTest::addRow("unit in capitals") << QByteArray("Bytes=0-99") << 0LL << 99LL;
    }

    void ranges() {
        QFETCH(QByteArray, range);
        QFETCH(qint64, first);
        QFETCH(qint64, last);
        const qint64 size = wholeFile.size();
        // With a file of 1000000 bytes, the suffix row turns -500 and -1 into 999500 and 999999,
        // which is 500 bytes.
        first = first < 0 ? size + first : first;
        last = last < 0 ? size + last : last;

        const ServiceReply reply = audio("/media/tracks/t0001/source", range);
        QCOMPARE(reply.status, 206);
        QCOMPARE(reply.headers.value("content-range"), "bytes " + QByteArray::number(first) + "-" +
                                                           QByteArray::number(last) + "/" +
                                                           QByteArray::number(size));
        QCOMPARE(reply.headers.value("accept-ranges"), "bytes");
        // Both ends of an HTTP range are inclusive, hence the + 1: 0-99 is 100 bytes.
        QCOMPARE(reply.body.size(), last - first + 1);
        QVERIFY(reply.body == wholeFile.mid(first, last - first + 1));
    }

    void refusedRanges_data() {
        // These rows are well formed but select no byte of the file, which calls for 416.
        // Malformed ranges belong in ignoredRanges_data, where the answer is the whole file.
        QTest::addColumn<QByteArray>("range");
        QTest::addRow("starts past the end") << QByteArray("bytes=999999999-");
        QTest::addRow("empty suffix") << QByteArray("bytes=-0");
    }

    void refusedRanges() {
        QFETCH(QByteArray, range);
        const ServiceReply reply = audio("/media/tracks/t0001/source", range);
        QCOMPARE(reply.status, 416);
        // With no slice to describe, the header carries an asterisk and the full size, from which
        // a client can work out a valid range.
        QCOMPARE(reply.headers.value("content-range"),
                 "bytes */" + QByteArray::number(wholeFile.size()));
        QCOMPARE(reply.error(), "range_not_satisfiable");
        QVERIFY(!reply.message().isEmpty());
        // And the service keeps serving.
        QCOMPARE(audio("/media/tracks/t0001/source", "bytes=0-3").body, wholeFile.left(4));
    }

    // HTTP has a server ignore a Range in a unit it does not know or with an invalid range.
    void ignoredRanges_data() {
        QTest::addColumn<QByteArray>("range");
        QTest::addRow("not bytes") << QByteArray("items=0-10");
        QTest::addRow("other unit, small") << QByteArray("items=0-5");
        QTest::addRow("garbage") << QByteArray("bytes=abc-def");
        // A last position before the first makes the range invalid rather than unsatisfiable, so
        // 200 is expected here and not 416.
        QTest::addRow("backwards") << QByteArray("bytes=500-100");
        QTest::addRow("backwards, small") << QByteArray("bytes=9-3");
        QTest::addRow("no dash") << QByteArray("bytes=100");
        QTest::addRow("no range") << QByteArray("bytes=");
    }

    void ignoredRanges() {
        QFETCH(QByteArray, range);
        const ServiceReply reply = audio("/media/tracks/t0001/source", range);
        QCOMPARE(reply.status, 200);
        // A Content-Range header would make the client take the whole file for a slice.
        QVERIFY(!reply.headers.contains("content-range"));
        QCOMPARE(reply.headers.value("content-type"), "audio/mpeg");
        QCOMPARE(reply.body.size(), wholeFile.size());
        QVERIFY(reply.body == wholeFile);
    }

    void tracksAreAudibleAndDistinct() {
        const QList<qint16> other = decode(audio("/media/tracks/t0002/source").body);
        const QList<qint16> a = secondAt(wholePcm, 30);
        const QList<qint16> b = secondAt(other, 30);
        // Checked before the loop below, which indexes both lists by the size of the first.
        QCOMPARE(a.size(), kRate);
        QCOMPARE(b.size(), kRate);
        QVERIFY2(rms(a) > 0.03, qPrintable(QString::number(rms(a))));
        QVERIFY2(rms(b) > 0.03, qPrintable(QString::number(rms(b))));
        // Halving keeps the difference within 16 bits: the extreme 32767 - (-32768) = 65535
        // becomes 32767. Identical tracks give 0, and the limit of 0.02 corresponds to 0.04 before
        // halving.
        QList<qint16> difference(a.size());
        for (qsizetype i = 0; i < a.size(); ++i)
            difference[i] = qint16((a[i] - b[i]) / 2);
        QVERIFY2(rms(difference) > 0.02, "two tracks sound the same");
        // A track starts with a fade-in, not a click.
        QVERIFY(rms(wholePcm.mid(0, 100)) < 0.01);
    }

    // A player seeks by asking for the bytes from some point on; they decode on their own.
    void aSliceFromTheMiddleDecodes() {
        const qint64 middle = wholeFile.size() / 2;
        const ServiceReply slice =
            audio("/media/tracks/t0001/source", "bytes=" + QByteArray::number(middle) + "-");
        QCOMPARE(slice.status, 206);
        const QList<qint16> pcm = decode(slice.body);
        // At a constant bit rate the share of bytes equals the share of samples, so half the file
        // should give about half the PCM. The 1 % leeway covers the frame that the cut lands in
        // and the padding, which cannot be trimmed without the info tag at the start of the file.
        const double expected =
            (wholeFile.size() - middle) / double(wholeFile.size()) * double(wholePcm.size());
        QVERIFY2(
            std::abs(pcm.size() - expected) < 0.01 * expected,
            qPrintable(QStringLiteral("%1 samples, %2 expected").arg(pcm.size()).arg(expected)));
        // Looks at the second second, well past the point where the decoder had to find its first
        // frame.
        QVERIFY(rms(pcm.mid(kRate, kRate)) > 0.03);
    }

    // A player opens a track with several Range requests at once. The first one starts the
    // encoding; the service keeps answering other requests meanwhile, and every range is then
    // cut from the one encoded file.
    void rangesOfATrackBeingEncoded() {
        // No other test in this class requests this track, so it is not encoded yet when the
        // ranges arrive. Using it elsewhere earlier would defeat the check below.
        const QString path = "/media/tracks/t0003/source";
        const QList<QByteArray> ranges{"bytes=0-1023", "bytes=300000-300999", "bytes=-2000"};
        QList<QNetworkReply*> replies;
        for (const QByteArray& range : ranges) {
            QNetworkRequest request(QUrl(service.origin() + path));
            request.setRawHeader("Range", range);
            replies.append(service.network().get(request));
        }
        // The replies belong to this test. A failing QVERIFY returns from the function at once,
        // and the guard frees them then too.
        const auto cleanUp = qScopeGuard([&replies] { qDeleteAll(replies); });
        QTest::qWait(100); // sent and read by the service; encoding takes far longer
        const ServiceReply cover = service.get("/media/covers/album-1.svg");
        QCOMPARE(cover.status, 200);
        // Counted right after the cover arrived: at least one range still pending shows that the
        // cover was served during the encoding.
        int stillEncoding = 0;
        for (QNetworkReply* reply : replies)
            stillEncoding += reply->isFinished() ? 0 : 1;
        QVERIFY2(stillEncoding > 0, "the cover waited for the encoding");

        for (QNetworkReply* reply : replies)
            QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), 20000);
        // Fetched once the ranges are complete, as the reference they must all have been cut from.
        const QByteArray whole = audio(path).body;
        QVERIFY(mp3::readStreamInfo(whole));
        for (qsizetype i = 0; i < ranges.size(); ++i) {
            QNetworkReply* reply = replies[i];
            QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 206);
            const QByteArray body = reply->readAll();
            // Dropping the six characters of "bytes=" and splitting at the dash gives 300000 for
            // the second range. The suffix range, at index 2, has no first position in its text,
            // so it is worked out from the size; keep it there if the list changes.
            const qint64 first =
                i == 2 ? whole.size() - 2000 : ranges[i].mid(6).split('-')[0].toLongLong();
            QCOMPARE(reply->rawHeader("Content-Range"),
                     "bytes " + QByteArray::number(first) + "-" +
                         QByteArray::number(first + body.size() - 1) + "/" +
                         QByteArray::number(whole.size()));
            QVERIFY(body == whole.mid(first, body.size()));
        }
    }

    void noAudioFor_data() {
        QTest::addColumn<QString>("path");
        QTest::addRow("catalogue track without a stream") << "/media/tracks/t0004/source";
        QTest::addRow("unknown catalogue id") << "/media/tracks/nope/source";
        QTest::addRow("unknown video id") << "/media/tracks/ytmusic:AAAAAAAAAAA/source";
        QTest::addRow("other source") << "/media/tracks/yandex:1/source";
        // The slashes are percent-encoded, so the id remains one path segment until the service
        // decodes it.
        QTest::addRow("path outside the media") << "/media/tracks/..%2F..%2Fetc%2Fpasswd/source";
    }

    void noAudioFor() {
        QFETCH(QString, path);
        const ServiceReply reply = audio(path);
        QCOMPARE(reply.status, 404);
        QCOMPARE(reply.error(), "not_found");
    }

    void streamLinkPlaysUntilItExpires() {
        const QJsonObject found = service.get("/ytmusic/search?q=lumen&limit=1", token).object();
        const QString videoId = found["tracks"][0]["video_id"].toString();
        QCOMPARE(videoId.size(), 11);
        // Asking for the link takes the token, whereas the returned path is played below without
        // one: its query carries the permission.
        const ServiceReply link = service.get("/ytmusic/stream-link/" + videoId, token);
        QCOMPARE(link.status, 200);
        const QString path = link.object()["stream_path"].toString();
        QVERIFY(path.startsWith('/'));
        const QUrlQuery query(QUrl(service.origin() + path));
        const qint64 exp = query.queryItemValue("exp").toLongLong();
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        QVERIFY2(exp > now + 300, "a fresh link must outlive the client's 5-minute renewal margin");
        QVERIFY(exp < now + 48 * 3600);

        // The first 1024 bytes must hold the info tag, from which the length of the whole track is
        // read without downloading it.
        const ServiceReply head = audio(path, "bytes=0-1023");
        QCOMPARE(head.status, 206);
        const auto info = mp3::readStreamInfo(head.body);
        QVERIFY(info);
        QCOMPARE(info->seconds(), found["tracks"][0]["duration_seconds"].toDouble());
        QVERIFY(rms(secondAt(decode(audio(path).body), 40)) > 0.03);

        // Tampering with the expiry or the signature stops the link.
        QString forged = path;
        // The signature stays as it was and no longer fits the changed expiry. If the text were
        // not found, the path would remain valid and the 403 check would fail.
        forged.replace("exp=" + QString::number(exp), "exp=" + QString::number(exp + 3600));
        QCOMPARE(audio(forged).status, 403);
        QString backdated = path;
        backdated.replace("exp=" + QString::number(exp), "exp=1000");
        QCOMPARE(audio(backdated).status, 403);
        QCOMPARE(audio("/media/ytmusic/" + videoId).status, 403);
    }

    void coversAreImages() {
        const QJsonArray items =
            service.get("/catalog/tracks?limit=2", token).object()["items"].toArray();
        // The catalogue gives an absolute URL, while the fixture takes a path, so just the path is
        // passed on.
        const QUrl cover(items[0]["cover_url"].toString());
        QVERIFY(cover.isValid());
        QCOMPARE(cover.scheme(), "http");
        const ServiceReply image = service.get(cover.path());
        QCOMPARE(image.status, 200);
        QCOMPARE(image.headers.value("content-type"), "image/svg+xml");
        QVERIFY(image.body.startsWith("<svg"));
        // Drawn by Qt's own SVG reader as the client does: in colour, not black.
        QImage drawn;
        QVERIFY(drawn.loadFromData(image.body, "SVG"));
        // A pixel just inside the corner shows the background. Black, white and grey all have a
        // saturation of 0, so colours lost in drawing fail here.
        const QColor corner = drawn.pixelColor(2, 2);
        QVERIFY2(corner.saturation() > 60 && corner.value() > 60, qPrintable(corner.name()));
        QCOMPARE(service.get("/media/covers/%2E%2E.svg").status, 404);
    }
};

// Runs on a QCoreApplication: there is an event loop for the network but no display is needed, and
// QImage works without one.
QTEST_GUILESS_MAIN(ServiceMusicMediaTest)
#include "tst_service_music_media.moc"
