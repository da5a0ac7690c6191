/*
 * Checks how ApiAddresses turns service paths into full URLs and how withQuery builds a query
 * string. Most tests are tables: a function ending in _data fills the rows and its partner runs
 * once per row. Results are compared as plain strings, with no network involved.
 */
#include "api/ApiAddresses.h"

#include <QTest>

using namespace zefo;

class TestApiAddresses : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void mediaUrls_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::addRow("service-relative") << "/media/avatars/7.png"
                                          << "https://api.zefo.test/media/avatars/7.png";
        // This also starts with a slash, yet it names a host of its own, so the service origin
        // must not be put in front.
        QTest::addRow("protocol-relative") << "//cdn.test/a.png"
                                           << "//cdn.test/a.png";
        QTest::addRow("absolute") << "https://cdn.test/a.png"
                                  << "https://cdn.test/a.png";
        QTest::addRow("data url") << "data:image/png;base64,AAAA"
                                  << "data:image/png;base64,AAAA";
    }
    void mediaUrls() {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(ApiAddresses(QStringLiteral("https://api.zefo.test")).resolveMediaUrl(input),
                 expected);
    }

    void streamPaths_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QVariant>("expected");
        // An invalid QVariant stands for "no URL" in the expected column.
        QTest::addRow("empty") << "" << QVariant();
        QTest::addRow("service path")
            << "/media/tracks/5/source" << QVariant("https://api.zefo.test/media/tracks/5/source");
        QTest::addRow("absolute") << "https://cdn.test/s.mp3" << QVariant("https://cdn.test/s.mp3");
    }
    void streamPaths() {
        QFETCH(QString, input);
        QFETCH(QVariant, expected);
        const auto url = ApiAddresses(QStringLiteral("https://api.zefo.test")).streamPathUrl(input);
        // Presence is compared first, so the result is dereferenced only when it holds a URL.
        QCOMPARE(url.has_value(), expected.isValid());
        if (url)
            QCOMPARE(*url, expected.toString());
    }

    void trackSourceKeepsTheIdAsItIs() {
        // The space in the id stays a space, with no percent-encoding.
        QCOMPARE(ApiAddresses(QStringLiteral("http://h:1")).trackSourceUrl(QStringLiteral("a b")),
                 QStringLiteral("http://h:1/media/tracks/a b/source"));
        QCOMPARE(ApiAddresses(QStringLiteral("http://h:1")).apiUrl(QStringLiteral("x?y=1")),
                 QStringLiteral("http://h:1x?y=1"));
    }

    void webSocketOrigins_data() {
        QTest::addColumn<QString>("origin");
        QTest::addColumn<QUrl>("page");
        QTest::addColumn<QString>("expected");
        QTest::addRow("secure") << "https://api.zefo.test" << QUrl() << "wss://api.zefo.test";
        QTest::addRow("plain with port")
            << "http://127.0.0.1:8787" << QUrl() << "ws://127.0.0.1:8787";
        // An origin that is just a path takes its host and security from the page: https gives
        // wss, and "/api" follows the host.
        QTest::addRow("root path on a secure page")
            << "/api" << QUrl("https://zefo.test/") << "wss://zefo.test/api";
        QTest::addRow("root path on a plain page with port")
            << "/api" << QUrl("http://localhost:5173/") << "ws://localhost:5173/api";
    }
    void webSocketOrigins() {
        QFETCH(QString, origin);
        QFETCH(QUrl, page);
        QFETCH(QString, expected);
        QCOMPARE(ApiAddresses(origin, page).webSocketOrigin(), expected);
    }

    void queries_data() {
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QueryParams>("params");
        // The empty q and the null page drop out, and the number 20 is written as text after
        // status.
        QTest::addRow("skips empty and null")
            << "/admin/users?status=pending&limit=20"
            << QueryParams{{"status", "pending"}, {"q", ""}, {"page", QVariant()}, {"limit", 20}};
        QTest::addRow("nothing left")
            << "/admin/users" << QueryParams{{"q", ""}, {"page", QVariant()}};
        // The & and = inside the value are escaped so they cannot split it into more parameters;
        // the Cyrillic letter becomes its two UTF-8 bytes, D1 8F.
        QTest::addRow("encodes text")
            << "/admin/users?q=a%20%26%20b%3D%D1%8F" << QueryParams{{"q", "a & b=я"}};
        QTest::addRow("zero is a value") << "/admin/jobs?page=0" << QueryParams{{"page", 0}};
    }
    void queries() {
        QFETCH(QString, expected);
        QFETCH(QueryParams, params);
        // The path under test is derived from the expected result: rows expecting /admin/jobs use
        // that path, the others /admin/users.
        QCOMPARE(
            withQuery(QStringLiteral("/admin") + (expected.startsWith(QStringLiteral("/admin/jobs"))
                                                      ? QStringLiteral("/jobs")
                                                      : QStringLiteral("/users")),
                      params),
            expected);
    }
};

QTEST_APPLESS_MAIN(TestApiAddresses)
#include "tst_api_addresses.moc"
