// Audio and covers served by the real service: whole WAV files, HTTP Range slices for seeking,
// signed YouTube Music stream links and their refusals.
#include "ServiceFixture.h"

#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QTest>
#include <QUrlQuery>
#include <QtEndian>

#include <cmath>

namespace {

struct WavFormat {
    quint16 format = 0;
    quint16 channels = 0;
    quint32 sampleRate = 0;
    quint16 bits = 0;
    quint32 dataBytes = 0;
};

WavFormat readHeader(const QByteArray& wav) {
    const char* h = wav.constData();
    return {qFromLittleEndian<quint16>(h + 20), qFromLittleEndian<quint16>(h + 22),
            qFromLittleEndian<quint32>(h + 24), qFromLittleEndian<quint16>(h + 34),
            qFromLittleEndian<quint32>(h + 40)};
}

// Root mean square of 16-bit little-endian samples, 0…1.
double rms(const QByteArray& pcm) {
    double sum = 0;
    const qsizetype count = pcm.size() / 2;
    for (qsizetype i = 0; i < count; ++i) {
        const double s = qFromLittleEndian<qint16>(pcm.constData() + 2 * i) / 32768.0;
        sum += s * s;
    }
    return count ? std::sqrt(sum / double(count)) : 0;
}

// Byte offset of the sample at `seconds` in a 22.05 kHz mono 16-bit WAV.
QByteArray secondAt(int seconds) {
    const qint64 first = 44 + qint64(seconds) * 22050 * 2;
    return "bytes=" + QByteArray::number(first) + "-" + QByteArray::number(first + 22050 * 2 - 1);
}

} // namespace

class ServiceMusicMediaTest : public QObject {
    Q_OBJECT

private:
    ServiceFixture service;
    QString token;
    QByteArray wholeFile; // the full WAV of catalogue track t0001

    ServiceReply audio(const QString& path, const QByteArray& range = {}) {
        if (range.isEmpty())
            return service.get(path);
        return service.request("GET", path, {}, {}, {{"Range", range}});
    }

private slots:
    void initTestCase() {
        QVERIFY2(service.start(), qPrintable(service.lastError()));
        token = service.signInAs("listener");
        QVERIFY(!token.isEmpty());
        const ServiceReply whole = audio("/media/tracks/t0001/source");
        QCOMPARE(whole.status, 200);
        QCOMPARE(whole.headers.value("accept-ranges"), "bytes");
        QCOMPARE(whole.headers.value("content-type"), "audio/wav");
        wholeFile = whole.body;
    }

    void wholeFileIsAPlayableWav() {
        QVERIFY(wholeFile.startsWith("RIFF"));
        QCOMPARE(wholeFile.mid(8, 8), "WAVEfmt ");
        const WavFormat format = readHeader(wholeFile);
        QCOMPARE(format.format, 1);
        QCOMPARE(format.channels, 1);
        QCOMPARE(format.sampleRate, 22050u);
        QCOMPARE(format.bits, 16);
        QCOMPARE(qsizetype(format.dataBytes), wholeFile.size() - 44);

        // The catalogue says how long the track is; the audio lasts exactly that long.
        const QJsonArray items =
            service.get("/catalog/tracks?limit=1", token).object()["items"].toArray();
        QCOMPARE(items[0]["id"].toString(), "t0001");
        QCOMPARE(format.dataBytes / (22050.0 * 2), items[0]["duration"].toDouble());
        QVERIFY(items[0]["duration"].toDouble() >= 120);
        QVERIFY(items[0]["duration"].toDouble() <= 240);
    }

    void ranges_data() {
        QTest::addColumn<QByteArray>("range");
        QTest::addColumn<qint64>("first"); // negative: counted from the end
        QTest::addColumn<qint64>("last");
        QTest::addRow("first bytes") << QByteArray("bytes=0-99") << 0LL << 99LL;
        QTest::addRow("middle slice") << QByteArray("bytes=100000-165535") << 100000LL << 165535LL;
        QTest::addRow("odd offset") << QByteArray("bytes=45-46") << 45LL << 46LL;
        QTest::addRow("open-ended") << QByteArray("bytes=5000000-") << 5000000LL << -1LL;
        QTest::addRow("suffix") << QByteArray("bytes=-500") << -500LL << -1LL;
        QTest::addRow("last past the end")
            << QByteArray("bytes=5700000-99999999") << 5700000LL << -1LL;
        QTest::addRow("unit in capitals") << QByteArray("Bytes=0-99") << 0LL << 99LL;
    }

    void ranges() {
        QFETCH(QByteArray, range);
        QFETCH(qint64, first);
        QFETCH(qint64, last);
        const qint64 size = wholeFile.size();
        first = first < 0 ? size + first : first;
        last = last < 0 ? size + last : last;

        const ServiceReply reply = audio("/media/tracks/t0001/source", range);
        QCOMPARE(reply.status, 206);
        QCOMPARE(reply.headers.value("content-range"), "bytes " + QByteArray::number(first) + "-" +
                                                           QByteArray::number(last) + "/" +
                                                           QByteArray::number(size));
        QCOMPARE(reply.headers.value("accept-ranges"), "bytes");
        QCOMPARE(reply.body.size(), last - first + 1);
        QVERIFY(reply.body == wholeFile.mid(first, last - first + 1));
    }

    void refusedRanges_data() {
        QTest::addColumn<QByteArray>("range");
        QTest::addRow("starts past the end") << QByteArray("bytes=999999999-");
        QTest::addRow("empty suffix") << QByteArray("bytes=-0");
    }

    void refusedRanges() {
        QFETCH(QByteArray, range);
        const ServiceReply reply = audio("/media/tracks/t0001/source", range);
        QCOMPARE(reply.status, 416);
        QCOMPARE(reply.headers.value("content-range"),
                 "bytes */" + QByteArray::number(wholeFile.size()));
        QCOMPARE(reply.error(), "range_not_satisfiable");
        QVERIFY(!reply.message().isEmpty());
        // And the service keeps serving.
        QCOMPARE(audio("/media/tracks/t0001/source", "bytes=0-3").body, "RIFF");
    }

    // HTTP has a server ignore a Range in a unit it does not know or with an invalid range.
    void ignoredRanges_data() {
        QTest::addColumn<QByteArray>("range");
        QTest::addRow("not bytes") << QByteArray("items=0-10");
        QTest::addRow("other unit, small") << QByteArray("items=0-5");
        QTest::addRow("garbage") << QByteArray("bytes=abc-def");
        QTest::addRow("backwards") << QByteArray("bytes=500-100");
        QTest::addRow("backwards, small") << QByteArray("bytes=9-3");
        QTest::addRow("no dash") << QByteArray("bytes=100");
        QTest::addRow("no range") << QByteArray("bytes=");
    }

    void ignoredRanges() {
        QFETCH(QByteArray, range);
        const ServiceReply reply = audio("/media/tracks/t0001/source", range);
        QCOMPARE(reply.status, 200);
        QVERIFY(!reply.headers.contains("content-range"));
        QCOMPARE(reply.headers.value("content-type"), "audio/wav");
        QCOMPARE(reply.body.size(), wholeFile.size());
        QVERIFY(reply.body == wholeFile);
    }

    void tracksAreAudibleAndDistinct() {
        const QByteArray a = audio("/media/tracks/t0001/source", secondAt(30)).body;
        const QByteArray b = audio("/media/tracks/t0002/source", secondAt(30)).body;
        QCOMPARE(a.size(), 44100);
        QCOMPARE(b.size(), 44100);
        QVERIFY2(rms(a) > 0.03, qPrintable(QString::number(rms(a))));
        QVERIFY2(rms(b) > 0.03, qPrintable(QString::number(rms(b))));
        QByteArray difference(a.size(), 0);
        for (qsizetype i = 0; i + 1 < a.size(); i += 2) {
            const qint16 d = qint16((qFromLittleEndian<qint16>(a.constData() + i) -
                                     qFromLittleEndian<qint16>(b.constData() + i)) /
                                    2);
            qToLittleEndian<qint16>(d, difference.data() + i);
        }
        QVERIFY2(rms(difference) > 0.02, "two tracks sound the same");
        // A track starts with a fade-in, not a click.
        QVERIFY(rms(wholeFile.mid(44, 200)) < 0.01);
    }

    void noAudioFor_data() {
        QTest::addColumn<QString>("path");
        QTest::addRow("catalogue track without a stream") << "/media/tracks/t0004/source";
        QTest::addRow("unknown catalogue id") << "/media/tracks/nope/source";
        QTest::addRow("unknown video id") << "/media/tracks/ytmusic:AAAAAAAAAAA/source";
        QTest::addRow("other source") << "/media/tracks/yandex:1/source";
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
        const ServiceReply link = service.get("/ytmusic/stream-link/" + videoId, token);
        QCOMPARE(link.status, 200);
        const QString path = link.object()["stream_path"].toString();
        QVERIFY(path.startsWith('/'));
        const QUrlQuery query(QUrl(service.origin() + path));
        const qint64 exp = query.queryItemValue("exp").toLongLong();
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        QVERIFY2(exp > now + 300, "a fresh link must outlive the client's 5-minute renewal margin");
        QVERIFY(exp < now + 48 * 3600);

        const ServiceReply head = audio(path, "bytes=0-43");
        QCOMPARE(head.status, 206);
        QVERIFY(head.body.startsWith("RIFF"));
        QVERIFY(rms(audio(path, secondAt(40)).body) > 0.03);

        // Tampering with the expiry or the signature stops the link.
        QString forged = path;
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
        const QColor corner = drawn.pixelColor(2, 2);
        QVERIFY2(corner.saturation() > 60 && corner.value() > 60, qPrintable(corner.name()));
        QCOMPARE(service.get("/media/covers/%2E%2E.svg").status, 404);
    }
};

QTEST_GUILESS_MAIN(ServiceMusicMediaTest)
#include "tst_service_music_media.moc"
