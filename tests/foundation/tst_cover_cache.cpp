// The cover cache: its byte bound and least-recently-used eviction; the cover provider
// against a loopback HTTP server: one fetch per cover, placeholders for what is not http,
// cancelled covers that finish and cost no request; and the shapes covers are decoded to.
#include "LoopbackHttpServer.h"
#include "ui/CoverDecoding.h"
#include "ui/CoverImageProvider.h"

#include <QBuffer>
#include <QElapsedTimer>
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

QByteArray encoded(const QImage& image, const char* format = "PNG") {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QByteArray png(int side, QColor colour) {
    return encoded(solid(side, colour));
}

// A picture whose left third is red, middle third green and right third blue: what is left
// of it after cropping shows where the crop was.
QImage stripes(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            image.setPixelColor(x, y,
                                x < width / 3       ? Qt::red
                                : x < 2 * width / 3 ? Qt::green
                                                    : Qt::blue);
    return image;
}

QString providerId(const QString& url, int cornerRadius = -1) {
    const QString encodedUrl = QString::fromLatin1(QUrl::toPercentEncoding(url));
    return cornerRadius < 0 ? encodedUrl : QString::number(cornerRadius) + '/' + encodedUrl;
}

} // namespace

class CoverCacheTest : public QObject {
    Q_OBJECT

    // Waits for a response and hands back its image (null on failure) and error text.
    std::pair<QImage, QString> fetch(CoverImageProvider& provider, const QString& url,
                                     QSize size = {}, int cornerRadius = -1) {
        std::unique_ptr<QQuickImageResponse> response(
            provider.requestImageResponse(providerId(url, cornerRadius), size));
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

    // A cancelled cover still finishes (the engine deletes responses only then); one that
    // is cancelled while it waits to be fetched never reaches the server.
    void cancelledCoversFinishWithoutARequest() {
        LoopbackHttpServer server;
        server.answer("/covers/a.png", {200, png(64, Qt::red), "image/png"});
        QNetworkAccessManager network;
        CoverImageProvider provider(&network, CoverImageProvider::kDefaultMaxBytes,
                                    std::chrono::milliseconds(300));
        const QString id = providerId(server.origin() + "/covers/a.png");

        for (const int cancelAfterMs : {0, 100}) {
            std::unique_ptr<QQuickImageResponse> response(
                provider.requestImageResponse(id, {32, 32}));
            QSignalSpy finished(response.get(), &QQuickImageResponse::finished);
            if (cancelAfterMs > 0)
                QTest::qWait(cancelAfterMs);
            response->cancel();
            QVERIFY(finished.wait(1000));
            QVERIFY(!response->textureFactory());
            QTest::qWait(400); // past the fetch delay
            QCOMPARE(finished.count(), 1);
        }
        QCOMPARE(server.requestCount(), 0);

        // Left alone, it is fetched once the delay is over.
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!fetch(provider, server.origin() + "/covers/a.png", {32, 32}).first.isNull());
        QVERIFY(clock.elapsed() >= 300);
        QCOMPARE(server.requestCount(), 1);
    }

    // The provider id may carry a corner radius in the picture's pixels ahead of the address.
    void idsCarryTheCornerRadius_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("url");
        QTest::addColumn<int>("radius");
        const QString url = "https://cdn.example/covers/a.png?size=m";
        QTest::addRow("plain") << providerId(url) << url << 0;
        QTest::addRow("radius") << providerId(url, 12) << url << 12;
        QTest::addRow("zero") << providerId(url, 0) << url << 0;
        QTest::addRow("negative") << "-4/" + providerId(url) << "" << 0;
        QTest::addRow("not a number") << "ab/" + providerId(url) << "" << 0;
        QTest::addRow("file behind a radius") << providerId("file:///etc/passwd", 8) << "" << 8;
    }
    void idsCarryTheCornerRadius() {
        QFETCH(QString, id);
        QFETCH(QString, url);
        QFETCH(int, radius);
        const CoverImageProvider::Request request = CoverImageProvider::parseId(id);
        QCOMPARE(request.url.toString(), url);
        QCOMPARE(request.cornerRadius, radius);
    }

    // Covers come in the shape they are drawn in: with both sides given they fill the box and
    // are cropped around their centre (as a cropping image fill would show them); with one
    // side they are fitted to it; with none they keep their size.
    void decodesToTheBoxShown_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QSize>("box");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QColor>("left");
        QTest::addColumn<QColor>("right");
        const QByteArray wide = encoded(stripes(90, 30));
        QTest::addRow("wide into a square: the middle is kept")
            << wide << QSize(30, 30) << QSize(30, 30) << QColor(Qt::green) << QColor(Qt::green);
        QTest::addRow("wide into a wider box")
            << wide << QSize(60, 10) << QSize(60, 10) << QColor(Qt::red) << QColor(Qt::blue);
        QTest::addRow("width only: fitted")
            << wide << QSize(45, 0) << QSize(45, 15) << QColor(Qt::red) << QColor(Qt::blue);
        QTest::addRow("no box: as it is")
            << wide << QSize() << QSize(90, 30) << QColor(Qt::red) << QColor(Qt::blue);
        QTest::addRow("JPEG scaled while decoding")
            << encoded(stripes(900, 300), "JPEG") << QSize(60, 20) << QSize(60, 20)
            << QColor(Qt::red) << QColor(Qt::blue);
        QTest::addRow("SVG drawn at the size")
            << QByteArray("<svg xmlns='http://www.w3.org/2000/svg' width='300' height='300'>"
                          "<rect width='300' height='300' fill='#2a9d8f'/></svg>")
            << QSize(80, 80) << QSize(80, 80) << QColor("#2a9d8f") << QColor("#2a9d8f");
    }
    void decodesToTheBoxShown() {
        QFETCH(QByteArray, file);
        QFETCH(QSize, box);
        QFETCH(QSize, size);
        QFETCH(QColor, left);
        QFETCH(QColor, right);
        const DecodedCover cover = decodeCover(file, box);
        QVERIFY2(!cover.image.isNull(), qPrintable(cover.error));
        QCOMPARE(cover.image.size(), size);
        const int y = size.height() / 2;
        const auto near = [](QColor a, QColor b) {
            return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 &&
                   std::abs(a.blue() - b.blue()) < 40;
        };
        QVERIFY2(near(cover.image.pixelColor(2, y), left),
                 qPrintable(cover.image.pixelColor(2, y).name()));
        QVERIFY2(near(cover.image.pixelColor(size.width() - 3, y), right),
                 qPrintable(cover.image.pixelColor(size.width() - 3, y).name()));
    }

    // Rounded corners are transparent in the picture itself; a radius of half the side or
    // more makes a circle; the inside is untouched.
    void roundsCornersInThePicture() {
        const QByteArray file = png(64, Qt::red);
        const DecodedCover square = decodeCover(file, {40, 40}, 0);
        QCOMPARE(square.image.pixelColor(0, 0).alpha(), 255);

        const DecodedCover rounded = decodeCover(file, {40, 40}, 8);
        QCOMPARE(rounded.image.size(), QSize(40, 40));
        for (const QPoint corner : {QPoint(0, 0), QPoint(39, 0), QPoint(0, 39), QPoint(39, 39)})
            QCOMPARE(rounded.image.pixelColor(corner).alpha(), 0);
        QCOMPARE(rounded.image.pixelColor(8, 0), QColor(Qt::red)); // past the rounding
        QCOMPARE(rounded.image.pixelColor(20, 20), QColor(Qt::red));

        const DecodedCover circle = decodeCover(file, {40, 40}, 1000);
        QCOMPARE(circle.image.pixelColor(3, 3).alpha(), 0); // inside the square, outside the circle
        QCOMPARE(circle.image.pixelColor(20, 1), QColor(Qt::red));
        QCOMPARE(circle.image.pixelColor(20, 20), QColor(Qt::red));
    }

    // Through the provider: the size and the radius of the request shape the picture.
    void providerShapesTheCover() {
        LoopbackHttpServer server;
        server.answer("/covers/wide.png", {200, encoded(stripes(90, 30)), "image/png"});
        QNetworkAccessManager network;
        CoverImageProvider provider(&network);
        auto [image, error] = fetch(provider, server.origin() + "/covers/wide.png", {30, 30}, 6);
        QVERIFY2(!image.isNull(), qPrintable(error));
        QCOMPARE(image.size(), QSize(30, 30));
        QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
        QCOMPARE(image.pixelColor(15, 15), QColor(Qt::green));
    }
};

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    CoverCacheTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_cover_cache.moc"
