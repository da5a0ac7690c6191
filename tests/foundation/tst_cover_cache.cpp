// The cover cache: its byte bound and least-recently-used eviction, and the cover provider
// against a loopback HTTP server: one fetch per cover, placeholders for what is not http.
#include "LoopbackHttpServer.h"
#include "ui/CoverImageProvider.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QQuickTextureFactory>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace zefo;

namespace {

QImage solid(int side, QColor colour) {
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

QByteArray png(int side, QColor colour) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    solid(side, colour).save(&buffer, "PNG");
    return bytes;
}

} // namespace

class CoverCacheTest : public QObject {
    Q_OBJECT

    // Waits for a response and hands back its image (null on failure) and error text.
    std::pair<QImage, QString> fetch(CoverImageProvider& provider, const QString& url,
                                     QSize size = {}) {
        std::unique_ptr<QQuickImageResponse> response(
            provider.requestImageResponse(QString::fromLatin1(QUrl::toPercentEncoding(url)), size));
        QSignalSpy finished(response.get(), &QQuickImageResponse::finished);
        if (!finished.wait(10000))
            return {QImage(), QStringLiteral("no answer")};
        std::unique_ptr<QQuickTextureFactory> factory(response->textureFactory());
        return {factory ? factory->image() : QImage(), response->errorString()};
    }

private slots:
    void boundedByBytesWithLeastRecentlyUsedEviction() {
        const QByteArray one(400, 'x');
        CoverCache cache(3 * one.size());
        cache.insert("a", one);
        cache.insert("b", one);
        cache.insert("c", one);
        QCOMPARE(cache.bytes(), 3 * one.size());
        QVERIFY(cache.find("a")); // "a" is now the most recent, "b" the least
        cache.insert("d", one);
        QCOMPARE(cache.bytes(), 3 * one.size());
        QVERIFY(!cache.contains("b"));
        QVERIFY(cache.contains("a") && cache.contains("c") && cache.contains("d"));

        // A larger file evicts as many as it needs.
        cache.insert("big", QByteArray(784, 'y')); // two must go
        QVERIFY(cache.bytes() <= cache.maxBytes());
        QVERIFY(cache.contains("big") && cache.contains("d"));
        QVERIFY(!cache.contains("a") && !cache.contains("c"));
        QCOMPARE(*cache.find("big"), QByteArray(784, 'y'));

        // Replacing a key does not count it twice; one larger than the bound is not kept.
        cache.insert("d", QByteArray(10, 'z'));
        QCOMPARE(cache.count(), 2);
        QCOMPARE(cache.bytes(), 784 + 10);
        cache.insert("huge", QByteArray(4000, 'w'));
        QVERIFY(!cache.contains("huge"));
        QVERIFY(cache.bytes() <= cache.maxBytes());
    }

    void onlyHttpAddressesAreFetched_data() {
        QTest::addColumn<QString>("url");
        QTest::addRow("file") << "file:///etc/passwd";
        QTest::addRow("qrc") << "qrc:/zefo/icons/play.svg";
        QTest::addRow("data") << "data:image/png;base64,iVBORw0KGgo=";
        QTest::addRow("no scheme") << "/media/covers/1.png";
        QTest::addRow("garbage") << "ht!tp://%%zz broken";
        QTest::addRow("empty") << "";
    }
    void onlyHttpAddressesAreFetched() {
        QFETCH(QString, url);
        QNetworkAccessManager network;
        CoverImageProvider provider(&network);
        const auto [image, error] = fetch(provider, url);
        QVERIFY(image.isNull());
        QVERIFY(!error.isEmpty());
        QCOMPARE(provider.cachedCount(), 0);
    }

    void fetchesOnceThenServesFromTheCache() {
        LoopbackHttpServer server;
        server.answer("/covers/a.png", {200, png(64, Qt::red), "image/png"});
        server.answer("/covers/b.png", {200, png(64, Qt::blue), "image/png"});
        server.answer("/covers/broken.png", {200, "not an image", "image/png"});
        QNetworkAccessManager network;
        // Room for two cover files.
        CoverImageProvider provider(&network, 2 * png(64, Qt::red).size());
        const QString a = server.origin() + "/covers/a.png";
        const QString b = server.origin() + "/covers/b.png";

        auto [image, error] = fetch(provider, a, {32, 32});
        QVERIFY2(!image.isNull(), qPrintable(error));
        QCOMPARE(image.size(), QSize(32, 32)); // decoded at the size asked for
        QCOMPARE(image.pixelColor(5, 5), QColor(Qt::red));
        QCOMPARE(server.requestCount(), 1);
        QVERIFY(!fetch(provider, a, {32, 32}).first.isNull());
        QCOMPARE(server.requestCount(), 1);

        // The file serves every size; a third file pushes out the least recently used one.
        QCOMPARE(fetch(provider, a, {16, 16}).first.size(), QSize(16, 16));
        QCOMPARE(server.requestCount(), 1);
        QVERIFY(!fetch(provider, b, {32, 32}).first.isNull());
        QCOMPARE(provider.cachedCount(), 2);
        server.answer("/covers/c.png", {200, png(64, Qt::green), "image/png"});
        QVERIFY(!fetch(provider, server.origin() + "/covers/c.png", {32, 32}).first.isNull());
        QCOMPARE(server.requestCount(), 3);
        QVERIFY(provider.cachedBytes() <= 2 * png(64, Qt::red).size());
        QCOMPARE(fetch(provider, a, {32, 32}).first.pixelColor(5, 5), QColor(Qt::red));
        QCOMPARE(server.requestCount(), 4);

        // A failed cover is not remembered: asking again fetches again.
        const QString broken = server.origin() + "/covers/broken.png";
        QVERIFY(fetch(provider, broken).first.isNull());
        QVERIFY(fetch(provider, broken).first.isNull());
        QCOMPARE(server.requestCount(), 6);
        QVERIFY(fetch(provider, server.origin() + "/covers/missing.png").first.isNull());
    }

    // Covers are decoded at the size asked for, fitted inside it: the service's SVG covers
    // are drawn at that size, a wide picture keeps its shape.
    void decodesAtTheSizeAskedFor() {
        LoopbackHttpServer server;
        server.answer("/covers/art.svg",
                      {200,
                       "<svg xmlns='http://www.w3.org/2000/svg' width='300' height='300'>"
                       "<rect width='300' height='300' fill='#2a9d8f'/></svg>",
                       "image/svg+xml"});
        QImage wide(64, 32, QImage::Format_ARGB32);
        wide.fill(Qt::blue);
        QByteArray widePng;
        QBuffer buffer(&widePng);
        buffer.open(QIODevice::WriteOnly);
        wide.save(&buffer, "PNG");
        server.answer("/covers/wide.png", {200, widePng, "image/png"});
        QNetworkAccessManager network;
        CoverImageProvider provider(&network);

        auto [svg, svgError] = fetch(provider, server.origin() + "/covers/art.svg", {80, 80});
        QVERIFY2(!svg.isNull(), qPrintable(svgError));
        QCOMPARE(svg.size(), QSize(80, 80));
        QCOMPARE(svg.pixelColor(40, 40), QColor("#2a9d8f"));
        auto [fitted, fittedError] =
            fetch(provider, server.origin() + "/covers/wide.png", {32, 32});
        QVERIFY2(!fitted.isNull(), qPrintable(fittedError));
        QCOMPARE(fitted.size(), QSize(32, 16));
        QCOMPARE(fetch(provider, server.origin() + "/covers/wide.png").first.size(), QSize(64, 32));
    }
};

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    CoverCacheTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_cover_cache.moc"
